/*
 * Splits the bytes of a ByteSource into CSV records and fields, counting input lines as it goes.
 * On the first Next, when no delimiter was set, FindDelimiter reads ahead into `lookahead_` and
 * sniffs the delimiter. Read then serves those bytes before asking the source again, and may wait
 * through `onWait_`. Next skips blank lines and rows of only empty cells. ReadRecord reads each
 * field quoted or unquoted and keeps the first fault reason of the record. Field counts and field
 * lengths are capped.
 */
#include "plan/CsvReader.h"

#include "plan/DelimiterSniffer.h"

#include <algorithm>
#include <cstring>

namespace quorbit::plan {

CsvReader::CsvReader(ByteSource& source, std::size_t readBytes)
    : source_(source), readBytes_(std::max<std::size_t>(readBytes, 1)), buffer_(readBytes_),
      data_(buffer_.data()) {
    // Until a delimiter is set or found, any of ',', ';' and tab ends a run of plain bytes.
    UseDelimiter(kFindDelimiter);
}

std::size_t CsvReader::Read(std::size_t at) {
    // Never more than `readBytes_`, and never past the end of the buffer.
    const std::size_t room = std::min(readBytes_, buffer_.size() - at);
    if (lookaheadPos_ < lookahead_.size()) {
        const std::size_t got = std::min(room, lookahead_.size() - lookaheadPos_);
        std::memcpy(buffer_.data() + at, lookahead_.data() + lookaheadPos_, got);
        lookaheadPos_ += got;
        if (lookaheadPos_ == lookahead_.size()) {
            // Swapping with an empty string frees the lookahead's memory once all of it has been
            // served.
            std::string().swap(lookahead_);
            lookaheadPos_ = 0;
        }
        return got;
    }
    if (onWait_) {
        // Readiness is first checked without waiting, then in steps of kWaitStepMs; the loop ends
        // when input is ready or `onWait_` returns false, and the read below may then block.
        for (int wait = 0; !source_.Ready(wait) && onWait_(); wait = kWaitStepMs) {
        }
    }
    const std::size_t got = source_.Read(buffer_.data() + at, room);
    // Only a read from the source marks the end; serving lookahead bytes never does.
    atEnd_ = got == 0;
    return got;
}

bool CsvReader::Fill() {
    if (pos_ < end_) {
        return true;
    }
    if (atEnd_) {
        return false;
    }
    pos_ = 0;
    end_ = Read(0);
    return end_ > 0;
}

void CsvReader::FindDelimiter() {
    // The header is waited for; the rows after it are taken only as far as
    // they have arrived, so that a pipe's rows are not held up.
    DelimiterSniffer sniffer;
    std::string piece(std::min(kReadBytes, kSniffBytes), '\0');
    while (sniffer.Records() < kSniffRecords && lookahead_.size() < kSniffBytes &&
           (sniffer.Records() == 0 || source_.Ready(0))) {
        const std::size_t got = source_.Read(piece.data(), piece.size());
        if (got == 0) {
            sniffer.Finish();
            // Marks the end only when nothing was read at all, because bytes in the lookahead must
            // still be served.
            atEnd_ = lookahead_.empty();
            break;
        }
        lookahead_.append(piece, 0, got);
        sniffer.Feed(std::string_view(piece).substr(0, got));
    }
    UseDelimiter(sniffer.Delimiter());
}

bool CsvReader::IsDelimiter(int c) const {
    if (delimiter_ == kFindDelimiter) {
        return c == ',' || c == ';' || c == '\t';
    }
    return c == static_cast<unsigned char>(delimiter_);
}

void CsvReader::UseDelimiter(char delimiter) {
    delimiter_ = delimiter;
    endsRun_.fill(false);
    // Only these six bytes can end a run. With ';' chosen, a ',' no longer ends a run and stays
    // inside the field.
    for (const char c : {'\n', '\r', '"', ',', ';', '\t'}) {
        endsRun_[static_cast<unsigned char>(c)] =
            IsDelimiter(static_cast<unsigned char>(c)) || c == '\n' || c == '\r' || c == '"';
    }
}

std::string& CsvReader::NewField() {
    if (count_ == kMaxFields) {
        Fail("more than 1024 fields");
        // `count_` drops to kMaxFields - 1, so the line below reuses the last slot and `count_`
        // returns to kMaxFields.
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
    // Only the first fault of a record is kept; `error_` is cleared at each Next.
    if (error_ == nullptr) {
        error_ = reason;
    }
}

bool CsvReader::SkipLineEnd() {
    const int c = Peek();
    if (c != '\n' && c != '\r') {
        return false;
    }
    Skip();
    ++line_;
    // Remembers a CR, so the LF of a CRLF is not counted as a second line end.
    afterCr_ = c == '\r';
    return true;
}

bool CsvReader::AtRecordEnd() {
    return SkipLineEnd() || Peek() == kEnd;
}

void CsvReader::SkipRestOfLine() {
    for (int c = Peek(); c != kEnd && c != '\n' && c != '\r'; c = Peek()) {
        Skip();
    }
    SkipLineEnd();
}

void CsvReader::ReadQuoted(std::string& field) {
    Skip(); // the opening quote
    bool afterCr = false;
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
        } else if (c == '\r' || (c == '\n' && !afterCr)) {
            ++line_;
        }
        afterCr = c == '\r';
        // Bytes past the cap are dropped, but the field is still read up to its closing quote
        // unless reading has stopped.
        if (field.size() < kMaxFieldLength) {
            field.push_back(static_cast<char>(c));
        } else {
            Fail("a field is longer than 65536 bytes");
            if (Stopped()) {
                return;
            }
        }
    }
}

void CsvReader::ReadUnquoted(std::string& field) {
    // Copies runs of plain bytes straight from the buffer.
    while (Peek() != kEnd) {
        const char* const run = data_ + pos_;
        const char* const stop = std::find_if(
            run, data_ + end_, [this](char c) { return endsRun_[static_cast<unsigned char>(c)]; });
        const auto length = static_cast<std::size_t>(stop - run);
        // A run that would pass the cap is left out whole, not appended in part.
        if (field.size() + length > kMaxFieldLength) {
            Fail("a field is longer than 65536 bytes");
            if (Stopped()) {
                return;
            }
        } else {
            field.append(run, length);
        }
        pos_ += length;
        // A stop inside the buffer is a quote, which is a fault and is dropped, or a delimiter or
        // line end, which ends the field.
        if (pos_ < end_) {
            if (*stop == '"') {
                Fail("a quote inside a field that does not start with one");
                if (Stopped()) {
                    return;
                }
                Skip();
                continue;
            }
            return;
        }
    }
}

bool CsvReader::AllFieldsEmpty() const {
    return std::all_of(fields_.begin(), fields_.begin() + static_cast<std::ptrdiff_t>(count_),
                       [](const std::string& field) { return field.empty(); });
}

bool CsvReader::Next() {
    if (atStart_) {
        atStart_ = false;
        if (delimiter_ == kFindDelimiter) {
            FindDelimiter();
        }
    }
    for (;;) {
        count_ = 0;
        error_ = nullptr;
        // Blank lines hold no record; the LF of a CRLF met at the last line end
        // is read past here.
        if (afterCr_ && Peek() == '\n') {
            Skip();
        }
        afterCr_ = false;
        while (SkipLineEnd()) {
            if (afterCr_ && Peek() == '\n') {
                Skip();
            }
            afterCr_ = false;
        }
        if (Peek() == kEnd) {
            return false;
        }
        // The line where the record starts, taken before quoted line ends move `line_` on.
        recordLine_ = line_;
        ReadRecord();
        // A row of empty cells (";;;;", a spreadsheet's padding) is a blank line.
        if (Stopped() || error_ != nullptr || !AllFieldsEmpty()) {
            return true;
        }
    }
}

void CsvReader::ReadRecord() {
    for (;;) {
        std::string& field = NewField();
        if (Peek() == '"') {
            ReadQuoted(field);
        } else {
            ReadUnquoted(field);
        }
        if (Stopped()) {
            return;
        }
        // A delimiter always opens another field, so "a,b," gives three fields, the last one
        // empty.
        if (IsDelimiter(Peek())) {
            Skip();
            continue;
        }
        // After an unquoted field only a delimiter or a record end can follow, so this is reached
        // after a closing quote, as in "ab"c.
        if (!AtRecordEnd()) {
            Fail("text after a closing quote");
            if (!stopAtFault_) {
                SkipRestOfLine();
            }
        }
        return;
    }
}

} // namespace quorbit::plan
