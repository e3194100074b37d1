#pragma once
// What `quorbit-calc batch` is asked to do: the file, the defaults for the
// columns a file leaves out, the output form and the field delimiter.

#include "plan/JobSettings.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorbit::plan {

struct BatchOptions {
    std::string path;     // "-" for standard input
    JobSettings defaults; // for the columns a file leaves out or a row leaves empty
    bool json = false;    // JSON Lines instead of CSV
    // The field delimiter of the input file: ',', ';' or '\t'. Unless
    // --delimiter gave it (findDelimiter false), the run finds it in the
    // header line and sets it here before any output is written, so the
    // output side can use it too. Where it is not ',', numbers with a
    // decimal comma ("36,5") are read as well.
    char delimiter = ',';
    bool findDelimiter = true;
    // CSV output with decimal commas, for spreadsheets that read numbers so;
    // its delimiter is ';' unless --delimiter gave another.
    bool decimalComma = false;
    // CSV output as Excel opens it by a double click in a decimal-comma
    // locale: a UTF-8 byte-order mark, ';', decimal commas and CRLF line
    // ends, whatever delimiter the input has.
    bool excel = false;
    std::size_t copies = 1; // each job is stored this many times: the totals count them all
    std::string groupBy;    // the column that subtotals are taken by, or empty
    // The input's encoding, a name ICU's converters know; empty: found from
    // a byte-order mark or the first part of the input (DecodingSource).
    std::string encoding;
    std::string thousands; // --thousands: ".", ",", "'" or "none"; empty for the dialect's
    std::string longSide;  // pixels wanted on each long side, or empty
    std::string shortSide; // pixels wanted on each short side, or empty
};

// The delimiter of CSV output: ','; with decimal commas, the one
// --delimiter gave, else ';'; for Excel always ';'.
inline char OutputDelimiter(const BatchOptions& options) {
    if (options.excel) {
        return ';';
    }
    if (!options.decimalComma) {
        return ',';
    }
    return options.findDelimiter ? ';' : options.delimiter;
}

// The delimiter that --delimiter names: ",", ";", or a tab written as "tab",
// "\t" or the character itself.
inline std::optional<char> DelimiterFromText(std::string_view text) {
    if (text == "," || text == ";") {
        return text.front();
    }
    if (text == "tab" || text == "\\t" || text == "\t") {
        return '\t';
    }
    return std::nullopt;
}

} // namespace quorbit::plan
