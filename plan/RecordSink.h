#pragma once
// Where the fields of one output record go, in order: a JSON object, a CSV
// row, or the CSV header that names the row's columns. One description of a
// record (JobRecord) serves every form.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorbit::plan {

class RecordSink {
  public:
    virtual ~RecordSink() = default;

    // A number as the calculation wrote it; an empty text is null (the
    // window shows nothing there).
    virtual void Number(std::string_view key, std::string_view text) = 0;
    // A whole number, and a count of tenths written to one decimal ("65.5";
    // "65" for 650), both with the output's decimal point.
    virtual void Integer(std::string_view key, std::uint64_t value) = 0;
    virtual void Tenths(std::string_view key, std::uint64_t tenths) = 0;
    // A text; with `nullIfEmpty`, an empty text is null.
    virtual void Text(std::string_view key, std::string_view text, bool nullIfEmpty = false) = 0;
    // A text of the program's own, which needs no escaping or quoting
    // ("landscape", "mm"); an empty one is null.
    virtual void Word(std::string_view key, std::string_view text) = 0;
    virtual void Null(std::string_view key) = 0;
    // A list of texts: a JSON array; one CSV cell, joined by "; ".
    virtual void Texts(std::string_view key, const std::vector<std::string>& texts) = 0;
    // A list of records of the same keys: a JSON array of objects; in CSV,
    // more columns, each key followed by "_" and the item's `suffix`.
    virtual void BeginItems(std::string_view key) = 0;
    virtual void BeginItem(std::string_view suffix) = 0;
    virtual void EndItem() = 0;
    virtual void EndItems() = 0;
};

} // namespace quorbit::plan
