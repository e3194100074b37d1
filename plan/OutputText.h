#pragma once
// How single values are written into JSON and CSV output.

#include "plan/TextBuffer.h"

#include <cstdint>
#include <string_view>

namespace quorbit::plan {

// A number text of the calculation or an entry ("7.50", ".5", "0012") in the
// plain form that JSON and spreadsheets read as a number: no leading zeros
// but one before the point, no trailing zeros after it, no point at the end
// ("7.5", "0.5", "12"). The digits are kept, so the value is exactly the
// one shown. `point` is '.' or, for spreadsheets that want it, ','.
void AppendNumber(TextBuffer& out, std::string_view text, char point = '.');

// A whole number in decimal digits.
void AppendInteger(TextBuffer& out, std::uint64_t value);

// A count of tenths to one decimal with `point`, the point and digit left
// out when the digit is 0: 655 is "65.5", 650 is "65", 5 is "0.5".
void AppendTenths(TextBuffer& out, std::uint64_t tenths, char point = '.');

// A JSON string: quotes, backslashes and control characters escaped; bytes
// that are not UTF-8 are written as U+FFFD, so the output always parses.
void AppendJsonString(TextBuffer& out, std::string_view text);

// A CSV field, quoted when it holds the delimiter, a quote or a line break.
void AppendCsvField(TextBuffer& out, std::string_view text, char delimiter);

// A text from the input as a CSV field that a spreadsheet shows as text and
// never runs: one that begins with = + - @, a tab or a carriage return is
// quoted with a single quote before it ("'=1+1"), as the OWASP advice on
// CSV injection has it. Otherwise as AppendCsvField.
void AppendCsvText(TextBuffer& out, std::string_view text, char delimiter);

} // namespace quorbit::plan
