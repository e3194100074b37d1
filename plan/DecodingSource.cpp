#include "plan/DecodingSource.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace quorbit::plan {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsLineBreak(char c) {
    return c == '\n' || c == '\r';
}

// Whether `bytes` may still grow into a byte-order mark.
bool CouldBeByteOrderMark(std::string_view bytes) {
    for (const std::string_view mark :
         {kUtf8Bom, std::string_view("\xFF\xFE"), std::string_view("\xFE\xFF")}) {
        if (bytes.size() < mark.size() && mark.substr(0, bytes.size()) == bytes) {
            return true;
        }
    }
    return false;
}

} // namespace

DecodingSource::DecodingSource(ByteSource& raw, std::string encoding, std::size_t readBytes,
                               TranscoderFactory open)
    : raw_(raw), encoding_(std::move(encoding)), readBytes_(std::max<std::size_t>(readBytes, 1)),
      open_(std::move(open)) {
    // A name given is opened at once, so an unknown one fails before reading.
    if (!encoding_.empty()) {
        given_ = open_(encoding_);
    }
}

bool DecodingSource::IsWindows1252Sample(std::string_view bytes, bool firstLine, bool complete) {
    // A few bytes at the end may be a character cut by the sample's bound.
    const auto length =
        static_cast<std::int32_t>(complete || bytes.size() < 4 ? bytes.size() : bytes.size() - 3);
    std::size_t characters = 0; // UTF-8 beyond ASCII
    std::size_t stretches = 0;  // of bytes that are not UTF-8
    bool onFirstLine = false;
    bool inStretch = false;
    for (std::int32_t i = 0; i < length;) {
        const std::int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(bytes.data(), i, length, c);
        if (c < 0) {
            if (!inStretch) {
                ++stretches;
                onFirstLine = onFirstLine || firstLine;
            }
            inStretch = true;
            continue;
        }
        inStretch = false;
        if (i - start > 1) {
            ++characters;
        } else if (IsLineBreak(static_cast<char>(c))) {
            firstLine = false;
        }
    }
    return stretches > characters && (stretches >= 2 || onFirstLine);
}

void DecodingSource::ReadRaw() {
    const std::size_t old = held_.size();
    held_.resize(old + readBytes_);
    std::size_t got = 0;
    try {
        got = raw_.Read(held_.data() + old, readBytes_);
    } catch (...) {
        held_.resize(old);
        throw;
    }
    held_.resize(old + got);
    rawEnded_ = got == 0;
}

void DecodingSource::Open(std::unique_ptr<Transcoder> transcoder) {
    transcoder_ = std::move(transcoder);
    mode_ = Mode::kConverting;
}

void DecodingSource::Start() {
    while (!rawEnded_ && CouldBeByteOrderMark(held_)) {
        ReadRaw();
    }
    std::unique_ptr<Transcoder> transcoder = std::move(given_);
    bool utf8 = !encoding_.empty() && transcoder == nullptr;
    if (encoding_.empty()) {
        for (const auto& [mark, encoding] :
             {std::pair{kUtf8Bom, "UTF-8"}, std::pair{std::string_view("\xFF\xFE"), "UTF-16LE"},
              std::pair{std::string_view("\xFE\xFF"), "UTF-16BE"}}) {
            if (std::string_view(held_).substr(0, mark.size()) == mark) {
                held_.erase(0, mark.size());
                transcoder = open_(encoding);
                utf8 = transcoder == nullptr;
                dropBom_ = false;
                break;
            }
        }
    }
    if (!utf8 && transcoder == nullptr) {
        mode_ = Mode::kFinding;
        return;
    }
    if (utf8) {
        // Passed through as it is: a broken byte stays for its row to report.
        if (dropBom_ && std::string_view(held_).substr(0, kUtf8Bom.size()) == kUtf8Bom) {
            held_.erase(0, kUtf8Bom.size());
        }
        out_.swap(held_);
        mode_ = Mode::kPassing;
        return;
    }
    Open(std::move(transcoder));
    Convert(rawEnded_);
}

bool DecodingSource::Find() {
    for (;;) {
        // The ASCII bytes before the first that is not are the same in
        // either encoding: handed out at once.
        const auto ascii = static_cast<std::size_t>(
            std::find_if(held_.begin(), held_.end(), [](char c) { return (c & 0x80) != 0; }) -
            held_.begin());
        if (ascii > 0) {
            lineBreakReleased_ = lineBreakReleased_ ||
                                 std::any_of(held_.begin(), held_.begin() + ascii, IsLineBreak);
            released_ += ascii;
            if (ascii == held_.size()) {
                out_.swap(held_);
            } else {
                out_.assign(held_, 0, ascii);
                held_.erase(0, ascii);
            }
            if (released_ >= kSampleBytes && held_.empty()) {
                mode_ = Mode::kPassing; // the first part is all ASCII: UTF-8
            }
            return true;
        }
        if (held_.empty()) {
            if (rawEnded_) {
                mode_ = Mode::kPassing;
                return false;
            }
            ReadRaw();
            continue;
        }
        // Bytes beyond ASCII are held until the first part is read, the input
        // ends, or no more has arrived: a pipe's rows are not held up.
        if (rawEnded_ || released_ + held_.size() >= kSampleBytes ||
            (!raw_.Ready(0) && Settled())) {
            Decide();
            return true;
        }
        ReadRaw();
    }
}

std::string_view DecodingSource::Sample() const {
    // Only the first part of the input counts.
    const std::size_t room = kSampleBytes > released_ ? kSampleBytes - released_ : 0;
    return std::string_view(held_).substr(0, room);
}

bool DecodingSource::Settled() const {
    // Bytes that are UTF-8 throughout, or plainly Windows-1252, settle it;
    // a single stray stretch waits for more.
    const std::string_view sample = Sample();
    return IsWindows1252Sample(sample, !lineBreakReleased_, false) ||
           !IsWindows1252Sample(sample, true, false);
}

void DecodingSource::Decide() {
    const std::string_view sample = Sample();
    if (!IsWindows1252Sample(sample, !lineBreakReleased_,
                             rawEnded_ && sample.size() == held_.size())) {
        out_.swap(held_);
        mode_ = Mode::kPassing;
        return;
    }
    Open(open_("windows-1252"));
    if (found_) {
        found_("Windows-1252");
    }
    dropBom_ = false;
    Convert(rawEnded_);
}

bool DecodingSource::ConvertMore() {
    if (flushed_) {
        return false;
    }
    ReadRaw();
    Convert(rawEnded_);
    return true;
}

void DecodingSource::Convert(bool flush) {
    transcoder_->Convert(held_, flush, out_);
    held_.clear();
    flushed_ = flush;
    if (dropBom_ && !out_.empty()) {
        if (std::string_view(out_).substr(0, kUtf8Bom.size()) == kUtf8Bom) {
            out_.erase(0, kUtf8Bom.size());
        }
        dropBom_ = out_.empty();
    }
}

std::size_t DecodingSource::Read(char* to, std::size_t size) {
    for (;;) {
        if (outPos_ < out_.size()) {
            const std::size_t got = std::min(size, out_.size() - outPos_);
            std::memcpy(to, out_.data() + outPos_, got);
            outPos_ += got;
            if (outPos_ == out_.size()) {
                out_.clear();
                outPos_ = 0;
            }
            return got;
        }
        switch (mode_) {
        case Mode::kStart:
            Start();
            break;
        case Mode::kFinding:
            if (!Find()) {
                return 0;
            }
            break;
        case Mode::kPassing:
            return raw_.Read(to, std::min(size, readBytes_));
        case Mode::kConverting:
            if (!ConvertMore()) {
                return 0;
            }
            break;
        }
    }
}

bool DecodingSource::Ready(int timeoutMs) {
    if (outPos_ < out_.size() || (mode_ == Mode::kFinding && !held_.empty() && Settled()) ||
        flushed_) {
        return true;
    }
    return raw_.Ready(timeoutMs);
}

} // namespace quorbit::plan
