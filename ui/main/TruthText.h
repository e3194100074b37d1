#pragma once
// How a stored Units or PaperSize text reads as a choice.

#include <QString>

#include <optional>

namespace quorbit {

// "True"/"False" in any letter case, or a number (a sign and decimals
// allowed) read as non-zero/zero; blanks around the text are ignored. No
// value for any other text, the empty one included.
std::optional<bool> TruthFromText(const QString& text);

} // namespace quorbit
