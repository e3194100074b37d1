/*
 * Builds each CSV row in record_ between Begin and End, then appends it whole to out_. Every cell
 * method starts with Cell, which puts the delimiter before each cell but the first; in Header mode
 * it writes the key plus any item suffix instead of a value. In Values mode the value is formatted
 * by the OutputText helpers with the style's decimal point or delimiter. In Blank mode cells stay
 * empty, so the row keeps its column count. Begin must come before a record's cells and End after
 * them.
 */
#include "plan/CsvRecordWriter.h"

#include "plan/OutputText.h"

namespace quorbit::plan {

void CsvRecordWriter::Begin() {
    record_.Clear();
    first_ = true;
}

// The line end goes into record_ before the copy, so out_ only ever receives complete rows.
void CsvRecordWriter::End() {
    if (style_.crlf) {
        record_.Push('\r');
    }
    record_.Push('\n');
    out_ += record_.View();
}

// Example: in Header mode inside BeginItem("240"), the key print_width becomes the header cell
// print_width_240.
bool CsvRecordWriter::Cell(std::string_view key) {
    if (!first_) {
        record_.Push(style_.delimiter);
    }
    first_ = false;
    if (mode_ == Mode::Header) {
        record_.Append(key);
        record_.Append(suffix_);
    }
    return mode_ == Mode::Values;
}

void CsvRecordWriter::Number(std::string_view key, std::string_view text) {
    // An empty text leaves the cell empty rather than formatting nothing as a number.
    if (Cell(key) && !text.empty()) {
        AppendNumber(record_, text, style_.point);
    }
}

void CsvRecordWriter::Integer(std::string_view key, std::uint64_t value) {
    if (Cell(key)) {
        AppendInteger(record_, value);
    }
}

void CsvRecordWriter::Tenths(std::string_view key, std::uint64_t tenths) {
    if (Cell(key)) {
        AppendTenths(record_, tenths, style_.point);
    }
}

// nullIfEmpty is not used by this writer.
void CsvRecordWriter::Text(std::string_view key, std::string_view text, bool /*nullIfEmpty*/) {
    if (Cell(key)) {
        AppendCsvText(record_, text, style_.delimiter);
    }
}

// Handles its own delimiter instead of calling Cell, because its header cell is the column's name
// guarded as input text, with no item suffix added.
void CsvRecordWriter::Passed(std::string_view name, std::string_view text) {
    if (!first_) {
        record_.Push(style_.delimiter);
    }
    first_ = false;
    if (mode_ != Mode::Blank) {
        AppendCsvText(record_, mode_ == Mode::Header ? name : text, style_.delimiter);
    }
}

void CsvRecordWriter::Word(std::string_view key, std::string_view text) {
    if (Cell(key)) {
        record_.Append(text);
    }
}

// Only the delimiter and, in Header mode, the column name are written; the value cell stays empty.
void CsvRecordWriter::Null(std::string_view key) {
    Cell(key);
}

void CsvRecordWriter::Texts(std::string_view key, const std::vector<std::string>& texts) {
    if (!Cell(key)) {
        return;
    }
    // The texts go into one cell, so {"a", "b"} becomes "a; b"; joined_ is reused across records.
    joined_.clear();
    for (const std::string& text : texts) {
        if (!joined_.empty()) {
            joined_ += "; ";
        }
        joined_ += text;
    }
    AppendCsvField(record_, joined_, style_.delimiter);
}

void CsvRecordWriter::BeginItems(std::string_view /*key*/) {}

// The suffix changes only header names, and only until EndItem clears it.
void CsvRecordWriter::BeginItem(std::string_view suffix) {
    suffix_.clear();
    suffix_.push_back('_');
    suffix_.append(suffix.data(), suffix.size());
}

void CsvRecordWriter::EndItem() {
    suffix_.clear();
}

void CsvRecordWriter::EndItems() {}

} // namespace quorbit::plan
