#pragma once
// Reads CSV records one at a time from a stream, in constant memory: a
// header or data row is handed out as fields, which are overwritten by the
// next record. Handles quoted fields (with "" for a quote, and line breaks
// inside quotes), LF and CRLF line ends, a UTF-8 byte-order mark and blank
// lines, and says on which line each record starts.

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace quorbit::cli {

class CsvReader {
  public:
    // Reads from `file`, which stays open and owned by the caller. A reader
    // of a later part of a file starts at `firstLine` and keeps the bytes a
    // byte-order mark would take.
    explicit CsvReader(std::FILE* file, std::size_t firstLine = 1, bool fileStart = true);
    // Reads the rows in `text`, which must outlive the reader, without copying.
    CsvReader(std::string_view text, std::size_t firstLine);
    // Not copied: it points into its own buffer.
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // The next record that is not a blank line; false at the end of input.
    // A malformed record (a quote left open, text after a closing quote, an
    // over-long field) is still returned, with Error() set; reading goes on
    // at the next line.
    bool Next();

    std::size_t FieldCount() const { return count_; }
    std::string_view Field(std::size_t index) const { return fields_[index]; }
    // The line on which the current record starts, counting from 1.
    std::size_t Line() const { return recordLine_; }
    // Why the current record is malformed, or nullptr.
    const char* Error() const { return error_; }
    // What has been read from the file but not yet parsed, and the line it
    // starts on: where another reader can take over.
    std::string_view Unread() const { return {data_ + pos_, end_ - pos_}; }
    std::size_t NextLine() const { return line_; }
    // Whether reading the stream failed (not the end of input).
    bool ReadFailed() const { return file_ != nullptr && std::ferror(file_) != 0; }

    // Longest field accepted; longer ones make the record malformed.
    static constexpr std::size_t kMaxFieldLength = 64 * 1024;
    static constexpr std::size_t kMaxFields = 1024;

  private:
    static constexpr int kEnd = -1;

    bool Fill();
    int Peek() { return pos_ < end_ || Fill() ? static_cast<unsigned char>(data_[pos_]) : kEnd; }
    void Skip() { ++pos_; }
    std::string& NewField();
    // Ends the record at a line end or the end of input; false for other bytes.
    bool AtRecordEnd();
    void ReadQuoted(std::string& field);
    void ReadUnquoted(std::string& field);
    void SkipRestOfLine();
    void Fail(const char* reason);

    std::FILE* file_ = nullptr; // none when reading from memory
    std::array<char, 64 * 1024> buffer_{};
    const char* data_ = buffer_.data(); // the buffer, or the text in memory
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::vector<std::string> fields_;
    std::size_t count_ = 0;
    std::size_t line_ = 1;
    std::size_t recordLine_ = 0;
    const char* error_ = nullptr;
};

} // namespace quorbit::cli
