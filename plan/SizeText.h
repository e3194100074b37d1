#pragma once
// Sizes as people and spreadsheets type them: a decimal comma or point and
// perhaps a thousands separator, read one way only. A text whose value
// depends on the locale that wrote it is refused rather than guessed.

#include <optional>
#include <string>
#include <string_view>

namespace quorbit::plan {

struct NumberStyle {
    char decimal = '.';  // the decimal mark: '.' or ','
    char grouping = ','; // the thousands separator: '.', ',', '\'' or 0 for none
    // Given by an option: a text that fits the grouping is read so, never refused.
    bool settled = false;
    // A lone mark that cannot be a thousands separator ("36.5" where '.' groups)
    // is a decimal mark: no other number could be meant.
    bool loneMarkIsDecimal = true;
};

// The file's dialect: with ',' as the delimiter, decimal points and ','
// thousands (a ',' can only be inside quotes); with ';' or tab, decimal
// commas and '.' thousands. `--decimal-comma` settles the comma dialect;
// `thousands` (",", ".", "'" or "none", from --thousands) settles it all.
NumberStyle FileNumberStyle(char delimiter, bool decimalComma, std::string_view thousands);
// Command-line sizes: decimal points, and a lone decimal comma ("36,5").
NumberStyle CommandLineNumberStyle();
// The texts --thousands takes.
bool IsThousandsText(std::string_view text);

struct SizeReading {
    std::string number; // the size as a number text ("1189.5"), or the text as typed
    // Set when the text has two readings (`grouped` and `decimal`), or only a
    // decimal-comma one in a comma-delimited file (`grouped` empty).
    bool refused = false;
    std::string grouped; // the value with the mark read as a thousands separator
    std::string decimal; // the value with the mark read as the decimal mark
    char mark = 0;       // the mark in question
};

// Reads `text` (blanks already trimmed). A text that is no number in any
// reading comes back as typed, for the calculation to report.
SizeReading ReadSize(std::string_view text, const NumberStyle& style);

// Why a refused reading is refused, naming the options that settle it; for
// the command line (`options` false), the spellings that do.
std::string RefusalReason(const SizeReading& reading, bool options);

} // namespace quorbit::plan
