#pragma once
// Text cells in Unicode NFC, so that a name or group typed with composed
// characters (U+00F6) and one typed with decomposed ones (o, U+0308) are the
// same text: one group, one subtotal.

#include <string>
#include <string_view>

namespace quorbit::cli {

// Appends `text` to `to` in NFC. ASCII and text already in NFC are appended
// as they are, after a quick check; so is text that is not UTF-8, for its
// row to report.
void AppendNfc(std::string& to, std::string_view text);

} // namespace quorbit::cli
