/*
 * Decodes with ICU's U8_NEXT one sequence at a time and reports the first malformed one by its
 * 1-based start. IsAscii tests only each byte's high bit.
 */
#include "plan/Utf8Text.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace quorbit::plan {

std::optional<std::size_t> InvalidUtf8At(std::string_view text) {
    const auto length = static_cast<std::int32_t>(text.size()); // a field is at most 64 KB
    for (std::int32_t i = 0; i < length;) {
        const std::int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(text.data(), i, length, c);
        if (c < 0) {
            // The + 1 turns the zero-based offset into the 1-based count the header promises.
            return static_cast<std::size_t>(start) + 1;
        }
    }
    return std::nullopt;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

} // namespace quorbit::plan
