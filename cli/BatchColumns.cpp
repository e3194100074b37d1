/*
 * Turns a batch file's header row into BatchColumns by mapping each known column name, trimmed and
 * lowercased, to its field index; other names are skipped with a note on standard error. A missing
 * header, a reader fault, a repeated known column or a header lacking width or height throws
 * InputError. The field count kept here is the one every later row must match.
 */
#include "cli/BatchColumns.h"

#include "cli/ExitCode.h"

#include <algorithm>
#include <cctype>
#include <iostream>

namespace quorbit::cli {

// Only spaces and tabs are cut, at both ends: " 36\t" gives "36", and a text of blanks alone gives
// an empty view.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

BatchColumns ReadHeader(CsvReader& reader, const std::string& where) {
    if (!reader.Next()) {
        throw InputError(where + ": no header row (the columns width,height are needed)");
    }
    const std::string at = where + ":" + std::to_string(reader.Line()) + ": ";
    if (reader.Error() != nullptr) {
        throw InputError(at + "header: " + reader.Error());
    }
    BatchColumns columns;
    // A column the header does not name stays kAbsent, which later reads as an empty cell, so the
    // row takes the default.
    columns.index.fill(BatchColumns::kAbsent);
    columns.fieldCount = reader.FieldCount();
    for (std::size_t i = 0; i < reader.FieldCount(); ++i) {
        std::string name(Trimmed(reader.Field(i)));
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const auto known = std::find(kColumnNames.begin(), kColumnNames.end(), name);
        if (known == kColumnNames.end()) {
            std::cerr << "quorbit-calc: " << where << ": ignoring column \"" << name
                      << "\" (known columns: width, height, units, scan, depth, print, paper, "
                         "name)\n";
            continue;
        }
        // The name's position in kColumnNames is its slot, so that array's order has to follow the
        // Column indices.
        std::size_t& slot = columns.index[static_cast<std::size_t>(known - kColumnNames.begin())];
        if (slot != BatchColumns::kAbsent) {
            std::string message = at;
            message += "column \"" + name + "\" appears twice";
            throw InputError(message);
        }
        slot = i;
    }
    if (columns.index[kWidth] == BatchColumns::kAbsent ||
        columns.index[kHeight] == BatchColumns::kAbsent) {
        throw InputError(at + "the header needs the columns width and height");
    }
    return columns;
}

} // namespace quorbit::cli
