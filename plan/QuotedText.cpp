/*
 * Walks the text one UTF-8 sequence at a time with ICU's U8_NEXT. Each printable character is
 * copied as it stands, and anything else is written as \xHH.
 */
#include "plan/QuotedText.h"

#include <unicode/utf8.h>

#include <array>
#include <cstdint>

namespace quorbit::plan {

std::string Quoted(std::string_view text) {
    constexpr std::array<char, 16> kHex{'0', '1', '2', '3', '4', '5', '6', '7',
                                        '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    const bool cut = text.size() > kMaxQuotedBytes;
    // The cut counts bytes, so a character split at the limit fails to decode and its leading
    // bytes come out escaped.
    const auto length = static_cast<std::int32_t>(cut ? kMaxQuotedBytes : text.size());
    std::string quoted = "\"";
    for (std::int32_t i = 0; i < length;) {
        const std::int32_t start = i;
        UChar32 point = 0;
        U8_NEXT(text.data(), i, length, point);
        // U8_NEXT gives a negative point for a malformed sequence, so it fails here along with C0,
        // DEL and C1 controls.
        if (point >= 0x20 && point != 0x7f && !(point >= 0x80 && point < 0xa0)) {
            quoted.append(text.substr(std::size_t(start), std::size_t(i - start)));
            continue;
        }
        // A control character or a byte that starts no well-formed sequence:
        // written byte by byte from where it starts.
        const auto byte = static_cast<unsigned char>(text[std::size_t(start)]);
        quoted += "\\x";
        quoted += kHex[byte >> 4U];
        quoted += kHex[byte & 0xFU];
        // Resuming one byte after the start lets the next byte of a malformed sequence begin a
        // valid one of its own.
        i = start + 1;
    }
    quoted += cut ? "...\"" : "\"";
    return quoted;
}

} // namespace quorbit::plan
