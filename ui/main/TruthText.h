#pragma once
// The truth-value texts of the stored Units and PaperSize choices: how a
// stored text reads as a choice, and the text a choice is stored as.

#include <QString>

#include <optional>

namespace quorbit {

// "True"/"False" in any letter case, or a number (a sign and decimals
// allowed) read as non-zero/zero; blanks around the text are ignored. No
// value for any other text, the empty one included.
std::optional<bool> TruthFromText(const QString& text);

// "True" or "False".
QString TextFromTruth(bool value);

} // namespace quorbit
