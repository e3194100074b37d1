#pragma once
// Writes records as JSON objects: one line each (JSON Lines), or indented
// for people. Keys are written as given, so they must need no escaping;
// names from the input go through Member, which escapes them.

#include "plan/RecordSink.h"
#include "plan/TextBuffer.h"

#include <string>
#include <vector>

namespace quorbit::plan {

class JsonRecordWriter final : public RecordSink {
  public:
    JsonRecordWriter(std::string& out, bool indented) : out_(out), indented_(indented) {}

    void Begin();
    void End(); // closes the object and ends the line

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
    // An object of texts under names from the input, which are escaped.
    void BeginObject(std::string_view key);
    void Member(std::string_view name, std::string_view text);
    void EndObject();

  private:
    void Indent(); // a line break and two blanks a level
    void Open(char bracket);
    void Close(char bracket);
    void NextValue(); // the comma and, indented, the line break before a value
    void Key(std::string_view key);

    std::string& out_;
    TextBuffer record_; // the record being written, added to out_ at its end
    bool indented_;
    std::vector<char> empty_; // per open object or array: nothing in it yet (1 or 0)
    // The text before the n-th value of a record that is not first in its
    // object, kept from the record before: the records of a run repeat
    // their keys, which are string literals, so a key at the same place and
    // address needs no new text.
    struct KeyText {
        const char* key = nullptr;
        std::string text;
    };
    std::vector<KeyText> keyTexts_;
    std::size_t field_ = 0;
};

} // namespace quorbit::plan
