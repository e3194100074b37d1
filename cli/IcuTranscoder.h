#pragma once
// quorbit-calc's decoding of other encodings: ICU's converters, which know
// every code page a spreadsheet may export in.

#include "plan/Transcoder.h"

#include <memory>
#include <string>

namespace quorbit::cli {

using namespace quorbit::plan;

// Opens ICU's converter of this name (nullptr for UTF-8, which passes through).
// Throws ReadError when ICU has none.
std::unique_ptr<plan::Transcoder> OpenIcuTranscoder(const std::string& name);

// Whether ICU has a converter of this name.
bool IsKnownEncoding(const std::string& name);

} // namespace quorbit::cli
