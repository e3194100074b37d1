/*
 * Parses delimited records one at a time from a file descriptor into a reused list of fields. Next
 * drives the work: on its first call it drops a byte-order mark, then it skips blank lines and
 * alternates NewField with ReadQuoted or ReadUnquoted until AtRecordEnd. Peek, Fill and Read share
 * one buffer, refilled from its start once every byte is parsed, and an optional wait callback
 * runs between polls before each read. Until a record shows a comma, semicolon or tab, any of them
 * splits fields; the first one seen, or a comma, is kept from then on. Fail keeps only the first
 * fault of a record, and stopAtFault_ decides whether the rest of a faulty line is skipped.
 */
#include "cli/CsvReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <poll.h>
#include <unistd.h>

namespace quorbit::cli {

// readBytes is raised to at least 1 so that every read asks for a byte.
CsvReader::CsvReader(int fd, std::size_t readBytes)
    : fd_(fd), readBytes_(std::max<std::size_t>(readBytes, 1)),
      // Room for the three bytes of a byte-order mark, however small the reads.
      buffer_(std::max<std::size_t>(readBytes_, 4)), data_(buffer_.data()) {
    // Builds endsRun_ with all three candidate delimiters ending a run until Next picks one.
    UseDelimiter(kFindDelimiter);
}

// Reads at offset `at`, at most readBytes_ and never past the buffer. With onWait_ set, the first
// poll does not wait; after that, each empty poll of kWaitStepMs calls onWait_ again. Waiting
// stops once poll reports data or an error, or onWait_ returns false. A read of 0 marks the end of
// input, EINTR is retried, and any other error throws ReadError with the system's message.
std::size_t CsvReader::Read(std::size_t at) {
    if (onWait_) {
        pollfd ready{.fd = fd_, .events = POLLIN, .revents = 0};
        for (int wait = 0; poll(&ready, 1, wait) == 0 && onWait_(); wait = kWaitStepMs) {
        }
    }
    for (;;) {
        const ssize_t got =
            ::read(fd_, buffer_.data() + at, std::min(readBytes_, buffer_.size() - at));
        if (got > 0) {
            return static_cast<std::size_t>(got);
        }
        if (got == 0) {
            atEnd_ = true;
            return 0;
        }
        if (errno != EINTR) {
            throw ReadError(std::strerror(errno));
        }
    }
}

// Refills only when every byte has been parsed, and always from offset 0, so the consumed bytes
// are overwritten; once the end has been seen it never reads again.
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

void CsvReader::SkipByteOrderMark() {
    // A UTF-8 byte-order mark before the header is not part of its first
    // name. A pipe may hand out its three bytes one at a time.
    while (end_ < 3 && !atEnd_) {
        // Each read appends after the bytes already held; the buffer of at least 4 bytes leaves
        // room at offsets up to 2. A read of 0 sets atEnd_ and ends the loop.
        end_ += Read(end_);
    }
    // With fewer than 3 bytes or no mark, pos_ stays 0 and the bytes are parsed as data.
    if (end_ >= 3 && std::memcmp(data_, "\xEF\xBB\xBF", 3) == 0) {
        pos_ = 3;
    }
}

// c comes from Peek, so it is 0 to 255 or kEnd, which never matches; the delimiter is compared as
// an unsigned byte for the same reason.
bool CsvReader::IsDelimiter(int c) const {
    if (delimiter_ == kFindDelimiter) {
        return c == ',' || c == ';' || c == '\t';
    }
    return c == static_cast<unsigned char>(delimiter_);
}

// endsRun_ is indexed by unsigned byte, and only these six can be set: line ends, the quote and
// the delimiter or delimiters. After UseDelimiter(';'), a comma or tab is a plain byte inside a
// run.
void CsvReader::UseDelimiter(char delimiter) {
    delimiter_ = delimiter;
    endsRun_.fill(false);
    for (const char c : {'\n', '\r', '"', ',', ';', '\t'}) {
        endsRun_[static_cast<unsigned char>(c)] =
            IsDelimiter(static_cast<unsigned char>(c)) || c == '\n' || c == '\r' || c == '"';
    }
}

// Reuses the strings in fields_, so their capacity outlives each record; the chosen slot is
// cleared of the previous record's text. When a 1025th field is reached, count_ steps back, so
// that field and any later ones overwrite slot 1023.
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

// Only the first reason of a record is kept; Next clears it before each record.
void CsvReader::Fail(const char* reason) {
    if (error_ == nullptr) {
        error_ = reason;
    }
}

// Consumes an LF or CRLF and counts the line; any other byte is left unread. A CR followed by
// neither LF nor end of input still ends the record, but as a fault, and a CR just before the end
// of input ends it as a line end would.
bool CsvReader::AtRecordEnd() {
    int c = Peek();
    if (c == '\r') {
        Skip();
        c = Peek();
        if (c != '\n' && c != kEnd) {
            Fail("a carriage return inside a field");
            if (!stopAtFault_) {
                SkipRestOfLine();
            }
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

// Consumes up to and including the next LF and counts it; at the end of input it stops without
// error.
void CsvReader::SkipRestOfLine() {
    for (int c = Peek(); c != kEnd; c = Peek()) {
        Skip();
        if (c == '\n') {
            ++line_;
            return;
        }
    }
}

// Called with Peek() on the opening quote; returns with the byte after the closing quote unread,
// for Next to check. An LF inside the quotes is kept in the field and counted in line_. For
// example, the bytes ab""c between quotes give the field ab"c.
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
        // Past the limit, bytes are dropped one at a time but reading goes on to the closing
        // quote, unless Stopped() holds.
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

// Scans with endsRun_ only up to end_; when a run reaches the buffer's end, the loop's Peek
// refills and the field grows across reads. A stray quote is dropped with a fault, so a"b gives
// ab. A run that would pass the limit is dropped whole, though pos_ still moves past it.
void CsvReader::ReadUnquoted(std::string& field) {
    // Copies runs of plain bytes straight from the buffer.
    while (Peek() != kEnd) {
        const char* const run = data_ + pos_;
        const char* const stop = std::find_if(
            run, data_ + end_, [this](char c) { return endsRun_[static_cast<unsigned char>(c)]; });
        const auto length = static_cast<std::size_t>(stop - run);
        if (field.size() + length > kMaxFieldLength) {
            Fail("a field is longer than 65536 bytes");
            if (Stopped()) {
                return;
            }
        } else {
            field.append(run, length);
        }
        pos_ += length;
        // pos_ < end_ means the scan stopped on a byte that ends a run, which is left unread
        // unless it is a quote.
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

// Resets the field count and fault, so the previous record's fields are gone. A line holding only
// a CR not followed by LF is returned as a record with one empty field and a fault.
bool CsvReader::Next() {
    count_ = 0;
    error_ = nullptr;
    if (atStart_) {
        atStart_ = false;
        SkipByteOrderMark();
    }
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
                if (!stopAtFault_) {
                    SkipRestOfLine();
                }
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
        if (Stopped()) {
            return true;
        }
        const int c = Peek();
        if (IsDelimiter(c)) {
            // The first delimiter byte met decides: a header a;b fixes ';', and later commas are
            // data.
            if (delimiter_ == kFindDelimiter) {
                UseDelimiter(static_cast<char>(c));
            }
            Skip();
            continue;
        }
        // Only a byte after a closing quote can reach here, since an unquoted run stops only at a
        // delimiter, a line end or the end of input.
        if (!AtRecordEnd()) {
            Fail("text after a closing quote");
            if (!stopAtFault_) {
                SkipRestOfLine();
            }
        }
        // A first record with a single field fixes the comma as the delimiter.
        if (delimiter_ == kFindDelimiter) {
            UseDelimiter(',');
        }
        return true;
    }
}

} // namespace quorbit::cli
