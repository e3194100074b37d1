/*
 * Builds each record in record_ and adds it to out_ only at End, so out_ gets whole records.
 * empty_ is a stack with one entry per open object or array, 1 until a value is written in it.
 * NextValue uses it to place commas, and Close uses it to decide whether the closing bracket gets
 * its own line. Begin must come before any field and End after the last; keyTexts_ outlives
 * records so that compact output can reuse key texts.
 */
#include "plan/JsonRecordWriter.h"

#include "plan/OutputText.h"

namespace quorbit::plan {

void JsonRecordWriter::Indent() {
    record_.Push('\n');
    // The depth is the count of open brackets, so a field of the record itself is indented two
    // blanks.
    for (std::size_t level = 0; level < empty_.size(); ++level) {
        record_.Append("  ");
    }
}

void JsonRecordWriter::Begin() {
    // Begin resets the buffer, the bracket stack and the key position, whatever the previous
    // record left.
    record_.Clear();
    empty_.clear();
    field_ = 0;
    Open('{');
}

void JsonRecordWriter::End() {
    Close('}');
    // A record ends with a line break in both modes, which gives JSON Lines one object per line.
    record_.Push('\n');
    out_ += record_.View();
}

void JsonRecordWriter::Open(char bracket) {
    record_.Push(bracket);
    empty_.push_back(1);
}

void JsonRecordWriter::Close(char bracket) {
    const bool empty = empty_.back() != 0;
    empty_.pop_back();
    // An empty object or array closes on its own line's end: "[]" rather than "[", a line break
    // and "]".
    if (indented_ && !empty) {
        Indent();
    }
    record_.Push(bracket);
}

void JsonRecordWriter::NextValue() {
    // The first value of a container gets no comma; every later one does.
    if (empty_.back() == 0) {
        record_.Push(',');
    }
    empty_.back() = 0;
    if (indented_) {
        Indent();
    }
}

void JsonRecordWriter::Key(std::string_view key) {
    // One line a record: what precedes a value that is not the first in its
    // object is `,"key":` wherever it stands, so it is kept for the next record.
    const bool cache = !indented_ && empty_.back() == 0;
    if (cache) {
        if (field_ == keyTexts_.size()) {
            keyTexts_.emplace_back();
        }
        KeyText& cached = keyTexts_[field_++];
        // This compares pointers, not contents, so a different literal at this position rebuilds
        // the text. For example, a later field "width" caches `,"width":`.
        if (cached.key != key.data()) {
            cached.key = key.data();
            cached.text.assign(",\"").append(key).append("\":");
        }
        record_.Append(cached.text);
        return;
    }
    NextValue();
    record_.Push('"');
    record_.Append(key);
    record_.Append(indented_ ? "\": " : "\":");
}

void JsonRecordWriter::Number(std::string_view key, std::string_view text) {
    Key(key);
    // An empty number text is written as null.
    if (text.empty()) {
        record_.Append("null");
    } else {
        AppendNumber(record_, text);
    }
}

void JsonRecordWriter::Integer(std::string_view key, std::uint64_t value) {
    Key(key);
    AppendInteger(record_, value);
}

void JsonRecordWriter::Tenths(std::string_view key, std::uint64_t tenths) {
    Key(key);
    AppendTenths(record_, tenths, '.');
}

void JsonRecordWriter::Text(std::string_view key, std::string_view text, bool nullIfEmpty) {
    Key(key);
    if (nullIfEmpty && text.empty()) {
        record_.Append("null");
    } else {
        AppendJsonString(record_, text);
    }
}

void JsonRecordWriter::Word(std::string_view key, std::string_view text) {
    Key(key);
    if (text.empty()) {
        record_.Append("null");
    } else {
        // The text is quoted without escaping, so it must need none; an empty text gives null.
        record_.Push('"');
        record_.Append(text);
        record_.Push('"');
    }
}

void JsonRecordWriter::Null(std::string_view key) {
    Key(key);
    record_.Append("null");
}

void JsonRecordWriter::Texts(std::string_view key, const std::vector<std::string>& texts) {
    Key(key);
    Open('[');
    for (const std::string& text : texts) {
        NextValue();
        AppendJsonString(record_, text);
    }
    Close(']');
}

void JsonRecordWriter::BeginItems(std::string_view key) {
    Key(key);
    Open('[');
}

// JSON items are plain array elements, so the suffix is not used.
void JsonRecordWriter::BeginItem(std::string_view /*suffix*/) {
    NextValue();
    Open('{');
}

void JsonRecordWriter::EndItem() {
    Close('}');
}

void JsonRecordWriter::EndItems() {
    Close(']');
}

void JsonRecordWriter::BeginObject(std::string_view key) {
    Key(key);
    Open('{');
}

void JsonRecordWriter::Member(std::string_view name, std::string_view text) {
    NextValue();
    // Input names go through AppendJsonString rather than Key, so they are escaped and never
    // cached.
    AppendJsonString(record_, name);
    record_.Append(indented_ ? ": " : ":");
    AppendJsonString(record_, text);
}

void JsonRecordWriter::EndObject() {
    Close('}');
}

} // namespace quorbit::plan
