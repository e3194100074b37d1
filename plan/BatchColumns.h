#pragma once
// The columns of a batch file, found by name in its header row.

#include "plan/CsvReader.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorbit::plan {

enum Column : std::size_t {
    kWidth,
    kHeight,
    kFormat,
    kUnits,
    kScan,
    kDepth,
    kPrint,
    kPaper,
    kName,
    kLongSide, // pixels wanted: the row's scan resolution is found for them
    kShortSide,
    kCount
};
inline constexpr std::array<std::string_view, kCount> kColumnNames{
    "width", "height", "format", "units",     "scan",      "depth",
    "print", "paper",  "name",   "long_side", "short_side"};

struct BatchColumns {
    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
    std::array<std::size_t, kCount> index{}; // field index of each column, or kAbsent
    std::size_t fieldCount = 0;              // fields of the header: every row has as many
    std::size_t group = kAbsent;             // the column subtotals are taken by
    // Columns whose header cell is empty (a spreadsheet's padding): ignored.
    std::vector<std::size_t> unnamed;
    // The sheet's own columns (neither known nor the group column, and with
    // a name), passed through unchanged after the results, in header order:
    // their field indices and their names as the header has them.
    std::vector<std::size_t> passed;
    std::vector<std::string> passedNames;
    // A line for standard error about the columns passed through, or empty.
    std::string note;
};

// Reads the header row. Names are matched without regard to case and blanks
// around them; unknown columns other than `groupBy` are passed through and
// named in `note` (a misspelt known column shows there);
// columns without a name are ignored without a word. Throws InputError when
// there is no header, a column appears twice, neither format nor width and
// height are there, or there is no column `groupBy` (when not empty).
// `where` names the file in messages.
BatchColumns ReadHeader(CsvReader& reader, const std::string& where, std::string_view groupBy = {});

// A field with blanks and tabs around it removed.
std::string_view Trimmed(std::string_view text);

} // namespace quorbit::plan
