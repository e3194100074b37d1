/*
 * Reads a batch file's header row and records the field index of each known column. Names are
 * compared after trimming blanks and tabs and lowercasing. Cells with no name go to `unnamed`, and
 * the `groupBy` column's index goes to `group`. Any other name is kept for passing through, spelt
 * as the header has it. After the loop the header must hold width and height, or format, and the
 * group column when one was asked for. The note for standard error names the passed columns.
 */
#include "plan/BatchColumns.h"

#include "plan/InputError.h"
#include "plan/QuotedText.h"

#include <algorithm>
#include <cctype>

namespace quorbit::plan {

// Returns a view into `text`, so it is only valid while `text` is: " a b\t" gives "a b", and a
// cell of only blanks gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    if (text.empty() || (!blank(text.front()) && !blank(text.back()))) {
        return text; // most cells have no blanks around them
    }
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    // find_last_not_of cannot return npos here, because `first` already found a byte that is not a
    // blank.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // Each byte goes to std::tolower as unsigned char, so bytes above 127 are never passed as
    // negative values; the lowering is per byte.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Ends a note on a column that is not calculated with, so that a misspelt
// known column shows.
std::string KnownColumnsNote() {
    std::string note = " (known columns: ";
    for (const std::string_view column : kColumnNames) {
        // The first name gets no separator before it; comparing by value is enough because the
        // known names are all different.
        note += column == kColumnNames.front() ? "" : ", ";
        note += column;
    }
    return note + ")";
}

} // namespace

BatchColumns ReadHeader(CsvReader& reader, const std::string& where, std::string_view groupBy) {
    if (!reader.Next()) {
        throw InputError(where + ": no header row (the columns width,height or format are needed)");
    }
    // Later messages point at the line where the header record starts.
    const std::string at = where + ":" + std::to_string(reader.Line()) + ": ";
    if (reader.Error() != nullptr) {
        throw InputError(at + "header: " + reader.Error());
    }
    BatchColumns columns;
    // Every known column starts as kAbsent, the value that the duplicate and required-column
    // checks compare with.
    columns.index.fill(BatchColumns::kAbsent);
    columns.fieldCount = reader.FieldCount();
    // Only builds the error; the caller throws it, with the header's place in front.
    const auto appearsTwice = [&at](const std::string& name) {
        std::string message = at;
        message += "column " + Quoted(name) + " appears twice";
        return InputError(message);
    };
    // An empty `groupBy` gives an empty `group`, and no column is then taken as the group.
    const std::string group = Lower(Trimmed(groupBy));
    for (std::size_t i = 0; i < reader.FieldCount(); ++i) {
        const std::string name = Lower(Trimmed(reader.Field(i)));
        if (name.empty()) {
            columns.unnamed.push_back(i);
            continue;
        }
        // A known column can also be the group column; it then sets `group` and also fills its own
        // known slot below.
        if (!group.empty() && name == group) {
            if (columns.group != BatchColumns::kAbsent) {
                throw appearsTwice(name);
            }
            columns.group = i;
        }
        const auto known = std::find(kColumnNames.begin(), kColumnNames.end(), name);
        if (known == kColumnNames.end()) {
            // An unknown group column is not passed through, since each row already carries its
            // value as the group.
            if (columns.group == i) {
                continue; // echoed as the group
            }
            columns.passed.push_back(i);
            columns.passedNames.emplace_back(reader.Field(i));
            continue;
        }
        // The slot is the name's position in kColumnNames, which follows the order of the Column
        // enumerators.
        std::size_t& slot = columns.index[static_cast<std::size_t>(known - kColumnNames.begin())];
        if (slot != BatchColumns::kAbsent) {
            throw appearsTwice(name);
        }
        slot = i;
    }
    // Width and height count only together: a header with width and units but no height or format
    // is refused.
    const bool sizes = columns.index[kWidth] != BatchColumns::kAbsent &&
                       columns.index[kHeight] != BatchColumns::kAbsent;
    if (!sizes && columns.index[kFormat] == BatchColumns::kAbsent) {
        throw InputError(at + "the header needs the columns width and height, or format");
    }
    if (!group.empty() && columns.group == BatchColumns::kAbsent) {
        // The message quotes `groupBy` trimmed but in its own case.
        throw InputError(at + "there is no column " + Quoted(Trimmed(groupBy)) + " to group by");
    }
    if (!columns.passedNames.empty()) {
        std::string note = "quorbit-calc: " + where + ": passing through ";
        note += columns.passedNames.size() == 1 ? "column " : "columns ";
        for (const std::string& passed : columns.passedNames) {
            // The first name is found by address, because passed names may repeat (two unknown
            // columns "Foo" and "foo" are both passed).
            note += (&passed == &columns.passedNames.front() ? "" : ", ") + Quoted(passed);
        }
        columns.note = note + KnownColumnsNote() + "\n";
    }
    return columns;
}

} // namespace quorbit::plan
