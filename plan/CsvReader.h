#pragma once
// Reads CSV records one at a time from a byte source, in constant memory: a
// header or data row is handed out as fields, which are overwritten by the
// next record. Handles quoted fields (with "" for a quote, and line breaks
// inside quotes), LF, CRLF and CR line ends, blank lines and rows whose cells
// are all empty (a spreadsheet's padding), and says on which line each
// record starts. These are the only CSV rules in the program: whatever cuts
// a file into parts takes its records from here. The bytes are UTF-8 as
// the source hands them out; decoding other encodings is the source's work.

#include "plan/ByteSource.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorbit::plan {

class CsvReader {
  public:
    // Reads from `source`, which must outlive the reader, at most
    // `readBytes` at a time. A read returns what a pipe holds, so records are
    // handed out as soon as they have arrived.
    explicit CsvReader(ByteSource& source, std::size_t readBytes = kReadBytes);
    // Not copied: it reads on from where it stands.
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // The next record that is not a blank line; false at the end of input.
    // Throws ReadError when reading fails. A malformed record (a quote left
    // open, text after a closing quote, an over-long field, too many fields)
    // is still returned, with Error() set; the rest of it is read past
    // without being kept, and reading goes on at the next record.
    bool Next();

    // With `stop`, a malformed record is returned as soon as its fault is
    // found and the rest of the input is left unread: for a header, where
    // the run ends anyway, so that an endless line cannot hold it up.
    void StopAtFault(bool stop) { stopAtFault_ = stop; }

    // The field delimiter: ',', ';' or '\t'. Until one is set, the first
    // records find it (DelimiterSniffer): the header and the rows that have
    // arrived with it, at most kSniffRecords records and kSniffBytes bytes.
    // Only the header is waited for, so rows through a pipe are not held up.
    void SetDelimiter(char delimiter) { UseDelimiter(delimiter); }
    char Delimiter() const { return delimiter_ == kFindDelimiter ? ',' : delimiter_; }

    // Called before a read that would have to wait for more input: the moment
    // to pass on what has been read so far. While no input comes, it is
    // called again every few milliseconds for as long as it returns true.
    void OnWait(std::function<bool()> onWait) { onWait_ = std::move(onWait); }

    std::size_t FieldCount() const { return count_; }
    std::string_view Field(std::size_t index) const { return fields_[index]; }
    // The line on which the current record starts, counting from 1.
    std::size_t Line() const { return recordLine_; }
    // Why the current record is malformed, or nullptr. Always a static text.
    const char* Error() const { return error_; }

    // Longest field accepted; longer ones make the record malformed.
    static constexpr std::size_t kMaxFieldLength = 64 * 1024;
    static constexpr std::size_t kMaxFields = 1024;
    static constexpr std::size_t kReadBytes = 64 * 1024;
    static constexpr std::size_t kSniffRecords = 11;
    static constexpr std::size_t kSniffBytes = 64 * 1024;

  private:
    static constexpr int kEnd = -1;
    static constexpr char kFindDelimiter = '\0';
    static constexpr int kWaitStepMs = 10;

    bool Fill();
    std::size_t Read(std::size_t at);
    void FindDelimiter();
    int Peek() { return pos_ < end_ || Fill() ? static_cast<unsigned char>(data_[pos_]) : kEnd; }
    void Skip() { ++pos_; }
    bool IsDelimiter(int c) const;
    void UseDelimiter(char delimiter);
    bool Stopped() const { return stopAtFault_ && error_ != nullptr; }
    std::string& NewField();
    // Ends the record at a line end or the end of input; false for other bytes.
    bool AtRecordEnd();
    // Reads past a line end at the current byte, if there is one: LF, CR, or
    // CRLF (whose LF is skipped when it comes, so a CR is not waited after).
    bool SkipLineEnd();
    bool AllFieldsEmpty() const;
    void ReadRecord();
    void ReadQuoted(std::string& field);
    void ReadUnquoted(std::string& field);
    void SkipRestOfLine();
    void Fail(const char* reason);

    ByteSource& source_;
    std::size_t readBytes_;
    std::string lookahead_; // read to find the delimiter, handed out before the rest
    std::size_t lookaheadPos_ = 0;
    std::vector<char> buffer_;
    const char* data_ = nullptr;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool atStart_ = true;
    bool atEnd_ = false;
    bool stopAtFault_ = false;
    bool afterCr_ = false; // the last line ended with CR: an LF next belongs to it
    char delimiter_ = kFindDelimiter;
    std::array<bool, 256> endsRun_{}; // the bytes that end a run of an unquoted field
    std::function<bool()> onWait_;
    std::vector<std::string> fields_;
    std::size_t count_ = 0;
    std::size_t line_ = 1;
    std::size_t recordLine_ = 0;
    const char* error_ = nullptr;
};

} // namespace quorbit::plan
