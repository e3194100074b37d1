#include "cli/CsvReader.h"

namespace quorbit::cli {

CsvReader::CsvReader(std::FILE* file, std::size_t firstLine, bool fileStart)
    : file_(file), line_(firstLine) {
    // A UTF-8 byte-order mark before the header is not part of its first name.
    if (fileStart && Fill() && end_ >= 3 && buffer_[0] == '\xEF' && buffer_[1] == '\xBB' &&
        buffer_[2] == '\xBF') {
        pos_ = 3;
    }
}

CsvReader::CsvReader(std::string_view text, std::size_t firstLine)
    : data_(text.data()), end_(text.size()), line_(firstLine) {}

bool CsvReader::Fill() {
    if (pos_ < end_) {
        return true;
    }
    if (file_ == nullptr) {
        return false;
    }
    pos_ = 0;
    end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    return end_ > 0;
}

std::string& CsvReader::NewField() {
    if (count_ == kMaxFields) {
        Fail("more than 1024 fields");
        --count_; // the extra fields share the last one: memory stays bounded
    }
    if (count_ == fields_.size()) {
        fields_.emplace_back();
    }
    std::string& field = fields_[count_++];
    field.clear();
    return field;
}

void CsvReader::Fail(const char* reason) {
    if (error_ == nullptr) {
        error_ = reason;
    }
}

bool CsvReader::AtRecordEnd() {
    int c = Peek();
    if (c == '\r') {
        Skip();
        c = Peek();
        if (c != '\n' && c != kEnd) {
            Fail("a carriage return inside a field");
            SkipRestOfLine();
            return true;
        }
    }
    if (c == '\n') {
        Skip();
        ++line_;
        return true;
    }
    return c == kEnd;
}

void CsvReader::SkipRestOfLine() {
    for (int c = Peek(); c != kEnd; c = Peek()) {
        Skip();
        if (c == '\n') {
            ++line_;
            return;
        }
    }
}

void CsvReader::ReadQuoted(std::string& field) {
    Skip(); // the opening quote
    for (;;) {
        const int c = Peek();
        if (c == kEnd) {
            Fail("a quoted field is not closed");
            return;
        }
        Skip();
        if (c == '"') {
            if (Peek() != '"') {
                return; // the closing quote
            }
            Skip(); // "" stands for one quote
        } else if (c == '\n') {
            ++line_;
        }
        if (field.size() < kMaxFieldLength) {
            field.push_back(static_cast<char>(c));
        } else {
            Fail("a field is longer than 65536 bytes");
        }
    }
}

void CsvReader::ReadUnquoted(std::string& field) {
    // Copies runs of plain bytes straight from the buffer.
    while (Peek() != kEnd) {
        std::size_t stop = pos_;
        while (stop < end_) {
            const char c = data_[stop];
            if (c == ',' || c == '\n' || c == '\r' || c == '"') {
                break;
            }
            ++stop;
        }
        if (field.size() + (stop - pos_) > kMaxFieldLength) {
            Fail("a field is longer than 65536 bytes");
        } else {
            field.append(data_ + pos_, stop - pos_);
        }
        pos_ = stop;
        if (stop < end_) {
            if (data_[stop] == '"') {
                Fail("a quote inside a field that does not start with one");
                Skip();
                continue;
            }
            return;
        }
    }
}

bool CsvReader::Next() {
    count_ = 0;
    error_ = nullptr;
    // Blank lines (LF or CRLF alone) hold no record.
    for (;;) {
        const int c = Peek();
        if (c == kEnd) {
            return false;
        }
        if (c == '\r') {
            Skip();
            if (Peek() == kEnd) {
                return false;
            }
            if (Peek() != '\n') {
                recordLine_ = line_;
                NewField();
                Fail("a carriage return inside a field");
                SkipRestOfLine();
                return true;
            }
        }
        if (Peek() != '\n') {
            break;
        }
        Skip();
        ++line_;
    }
    recordLine_ = line_;
    for (;;) {
        std::string& field = NewField();
        if (Peek() == '"') {
            ReadQuoted(field);
        } else {
            ReadUnquoted(field);
        }
        if (Peek() == ',') {
            Skip();
            continue;
        }
        if (!AtRecordEnd()) {
            Fail("text after a closing quote");
            SkipRestOfLine();
        }
        return true;
    }
}

} // namespace quorbit::cli
