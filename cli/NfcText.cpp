#include "cli/NfcText.h"

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/stringpiece.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace quorbit::cli {

namespace {

bool IsUtf8(std::string_view text) {
    const auto length = static_cast<std::int32_t>(text.size()); // a field is at most 64 KB
    for (std::int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(text.data(), i, length, c);
        if (c < 0) {
            return false;
        }
    }
    return true;
}

} // namespace

void AppendNfc(std::string& to, std::string_view text) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; })) {
        to += text;
        return;
    }
    if (!IsUtf8(text)) {
        to += text; // left for its row to report
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    const icu::StringPiece piece(text.data(), static_cast<std::int32_t>(text.size()));
    if (U_FAILURE(status) || nfc->isNormalizedUTF8(piece, status) || U_FAILURE(status)) {
        to += text; // in NFC already
        return;
    }
    const std::size_t old = to.size();
    icu::StringByteSink<std::string> sink(&to);
    nfc->normalizeUTF8(0, piece, sink, nullptr, status);
    if (U_FAILURE(status)) {
        to.resize(old);
        to += text;
    }
}

} // namespace quorbit::cli
