/*
 * Appends text in Unicode NFC using ICU's Normalizer2. ASCII text, text that is not valid UTF-8
 * and text already in NFC are appended unchanged, so ICU does the full normalization only when it
 * is needed.
 */
#include "cli/NfcText.h"
#include "plan/Utf8Text.h"

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/stringpiece.h>

#include <cstdint>

namespace quorbit::cli {

void AppendNfc(std::string& to, std::string_view text) {
    if (plan::IsAscii(text)) {
        to += text;
        return;
    }
    if (plan::InvalidUtf8At(text)) {
        to += text; // left for its row to report
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    const icu::StringPiece piece(text.data(), static_cast<std::int32_t>(text.size()));
    // If the NFC instance cannot be obtained, or the quick check fails, the text is appended
    // unchanged.
    if (U_FAILURE(status) || nfc->isNormalizedUTF8(piece, status) || U_FAILURE(status)) {
        to += text; // in NFC already
        return;
    }
    const std::size_t old = to.size();
    icu::StringByteSink<std::string> sink(&to);
    nfc->normalizeUTF8(0, piece, sink, nullptr, status);
    // A failed normalization may have written part of its output. Cutting `to` back to its old
    // size removes it before the raw text is appended.
    if (U_FAILURE(status)) {
        to.resize(old);
        to += text;
    }
}

} // namespace quorbit::cli
