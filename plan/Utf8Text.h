#pragma once
// Checks of a cell's bytes as UTF-8, shared by the planner and every front
// end's NFC step.

#include <cstddef>
#include <optional>
#include <string_view>

namespace quorbit::plan {

// Where the text stops being well-formed UTF-8, counting bytes from 1;
// nothing when it is well-formed. ICU's U8_NEXT knows the exact rules (no
// overlong forms, no surrogates, nothing past U+10FFFF).
std::optional<std::size_t> InvalidUtf8At(std::string_view text);

// Whether every byte is ASCII: such a text is in NFC already.
bool IsAscii(std::string_view text);

} // namespace quorbit::plan
