/*
 * Converts bytes in a named encoding to UTF-8 through ICU, chunk by chunk, appending to a string.
 * IcuTranscoder holds two converters, the named one and UTF-8, and keeps ICU's UTF-16 pivot buffer
 * and its positions between calls. A character split across two chunks is therefore completed by
 * the next call. OpenIcuTranscoder checks the name first and returns nullptr when the named
 * converter is UTF-8 itself, so callers can pass such bytes through.
 */
#include "cli/IcuTranscoder.h"

#include "plan/ByteSource.h"

#include <unicode/ucnv.h>

#include <string_view>

namespace quorbit::cli {

namespace {

class IcuTranscoder final : public plan::Transcoder {
  public:
    // The UTF-8 converter is opened only if the first open succeeded; on any failure Close
    // releases whichever opened, since it skips nulls.
    explicit IcuTranscoder(const std::string& name) {
        UErrorCode status = U_ZERO_ERROR;
        from_ = ucnv_open(name.c_str(), &status);
        if (U_SUCCESS(status)) {
            utf8_ = ucnv_open("UTF-8", &status);
        }
        if (U_FAILURE(status)) {
            Close();
            throw plan::ReadError(std::string("cannot decode ") + name + ": " +
                                  u_errorName(status));
        }
    }
    IcuTranscoder(const IcuTranscoder&) = delete;
    IcuTranscoder& operator=(const IcuTranscoder&) = delete;
    ~IcuTranscoder() override { Close(); }

    bool IsUtf8() const { return ucnv_getType(from_) == UCNV_UTF8; }

    // Grows `to`, lets ICU write from the old end and trims to what was written. For 100 bytes,
    // 364 bytes of room are made. On U_BUFFER_OVERFLOW_ERROR, ICU has advanced `source`, so the
    // loop grows the string again and continues from there. reset_ makes ICU reset both converters
    // on the first call only, and flush tells it no more bytes follow.
    void Convert(std::string_view bytes, bool flush, std::string& to) override {
        const char* source = bytes.data();
        const char* const limit = source + bytes.size();
        for (;;) {
            const std::size_t old = to.size();
            // Room for what the bytes give in most encodings; more is made
            // when ICU says it is short of it.
            to.resize(old + bytes.size() * 3 + 64);
            char* target = to.data() + old;
            UErrorCode status = U_ZERO_ERROR;
            ucnv_convertEx(utf8_, from_, &target, to.data() + to.size(), &source, limit, pivot_,
                           &pivotSource_, &pivotTarget_, pivot_ + kPivotUnits, reset_, flush,
                           &status);
            reset_ = false;
            to.resize(static_cast<std::size_t>(target - to.data()));
            if (status == U_BUFFER_OVERFLOW_ERROR) {
                continue;
            }
            if (U_FAILURE(status)) {
                throw plan::ReadError(std::string("cannot decode the input: ") +
                                      u_errorName(status));
            }
            return;
        }
    }

  private:
    void Close() {
        if (from_ != nullptr) {
            ucnv_close(from_);
        }
        if (utf8_ != nullptr) {
            ucnv_close(utf8_);
        }
    }

    UConverter* from_ = nullptr;
    UConverter* utf8_ = nullptr;
    // The pivot and its two positions are members so that UTF-16 units still in the pivot after
    // one call are written out by the next.
    static constexpr std::size_t kPivotUnits = 1024;
    char16_t pivot_[kPivotUnits];
    char16_t* pivotSource_ = pivot_;
    char16_t* pivotTarget_ = pivot_;
    bool reset_ = true;
};

} // namespace

// The name is checked first, so an empty name is refused rather than opening ICU's default
// converter.
std::unique_ptr<plan::Transcoder> OpenIcuTranscoder(const std::string& name) {
    if (!IsKnownEncoding(name)) {
        throw plan::ReadError("no such encoding: " + name);
    }
    auto transcoder = std::make_unique<IcuTranscoder>(name);
    if (transcoder->IsUtf8()) {
        return nullptr;
    }
    return transcoder;
}

// Opens a converter only to learn whether one exists, then closes it.
bool IsKnownEncoding(const std::string& name) {
    if (name.empty()) {
        return false; // ICU would open the default converter
    }
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name.c_str(), &status);
    if (converter != nullptr) {
        ucnv_close(converter);
    }
    return U_SUCCESS(status);
}

} // namespace quorbit::cli
