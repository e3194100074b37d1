#pragma once
// The browser's own Unicode: its TextDecoder reads other encodings, and
// String.prototype.normalize brings cells to NFC, as ICU does for quorbit-calc.

#include "plan/Transcoder.h"

#include <memory>
#include <string>
#include <string_view>

namespace quorbit::web {

// A TextDecoder for the encoding of this name (a label the browser knows:
// windows-1252, iso-8859-15, utf-16le, shift_jis...); nullptr for UTF-8.
// Throws ReadError for a name the browser does not know.
std::unique_ptr<plan::Transcoder> OpenBrowserTranscoder(const std::string& name);

// Appends `text` in NFC; ASCII and text that is not UTF-8 as they are.
void AppendBrowserNfc(std::string& to, std::string_view text);

} // namespace quorbit::web
