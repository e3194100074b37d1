/*
 * Reads a stored Units or PaperSize text as a truth value and writes one back; TruthFromText tries
 * the two words first, then a number without its sign.
 */
#include "ui/main/TruthText.h"

#include "calc/NumberText.h"

namespace quorbit {

std::optional<bool> TruthFromText(const QString& text) {
    QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (trimmed.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        return false;
    }
    // The sign cannot make a number zero or non-zero, so it is dropped.
    if (trimmed.startsWith(QLatin1Char('+')) || trimmed.startsWith(QLatin1Char('-'))) {
        trimmed.remove(0, 1);
    }
    const std::string digits = trimmed.toStdString();
    if (!IsNumberText(digits)) {
        return std::nullopt;
    }
    // A number text that NumberFromText still cannot parse reads as false; "-0.0" loses its sign,
    // becomes "0.0" and also reads as false.
    return NumberFromText(digits).value_or(0.0) != 0.0;
}

QString TextFromTruth(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace quorbit
