#pragma once
// A text from a file or the command line, quoted for a message on standard
// error: control bytes and bytes that are not UTF-8 are written as \xHH, so
// that a hostile cell cannot move the cursor or recolour a terminal, and a
// long text is cut short, so that one bad cell cannot flood the screen.

#include <string>
#include <string_view>

namespace quorbit::plan {

// "text" with its quotes; at most kMaxQuotedBytes bytes of the text, then "...".
std::string Quoted(std::string_view text);

inline constexpr std::size_t kMaxQuotedBytes = 80;

} // namespace quorbit::plan
