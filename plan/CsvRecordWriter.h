#pragma once
// Writes records as CSV rows, one value a cell, or writes the header row
// that names the same cells. Numbers take the chosen decimal point, so a
// spreadsheet set to a decimal comma reads them as numbers; texts from the
// input are written so that a spreadsheet never takes them for formulas.

#include "plan/RecordSink.h"
#include "plan/TextBuffer.h"

#include <string>

namespace quorbit::plan {

struct CsvStyle {
    char delimiter = ',';
    char point = '.';
    bool crlf = false; // lines end in CR LF rather than LF
};

class CsvRecordWriter final : public RecordSink {
  public:
    // Values: the record's values. Header: the names of its cells. Blank:
    // empty cells where a record of another kind has values.
    enum class Mode { Values, Header, Blank };

    CsvRecordWriter(std::string& out, CsvStyle style, Mode mode = Mode::Values)
        : out_(out), style_(style), mode_(mode) {}

    void SetMode(Mode mode) { mode_ = mode; }
    void Begin();
    void End(); // ends the line

    void Number(std::string_view key, std::string_view text) override;
    void Integer(std::string_view key, std::uint64_t value) override;
    void Tenths(std::string_view key, std::uint64_t tenths) override;
    void Text(std::string_view key, std::string_view text, bool nullIfEmpty = false) override;
    void Word(std::string_view key, std::string_view text) override;
    void Null(std::string_view key) override;
    void Texts(std::string_view key, const std::vector<std::string>& texts) override;
    void BeginItems(std::string_view key) override;
    void BeginItem(std::string_view suffix) override;
    void EndItem() override;
    void EndItems() override;
    // A cell of a column passed through from the input: in the header its
    // name, else its text, both guarded as texts from the input are.
    void Passed(std::string_view name, std::string_view text);

  private:
    // Starts a cell; false when its value is not to be written.
    bool Cell(std::string_view key);

    std::string& out_;
    TextBuffer record_; // the record being written, added to out_ at its end
    CsvStyle style_;
    Mode mode_;
    bool first_ = true;
    std::string suffix_; // "_240" inside an item
    std::string joined_;
};

} // namespace quorbit::plan
