/*
 * Looks up a named original in the catalog by name, in any case, and gives its sides in the job's
 * unit. Sides stored in the wanted unit are passed on as written; otherwise each one is multiplied
 * or divided by kMmPerInch and rewritten by TextFromNumber.
 */
#include "plan/NamedFormat.h"

#include "calc/Catalog.h"
#include "calc/NumberText.h"
#include "calc/ScanCalculation.h"
#include "plan/JobSettings.h"

#include <algorithm>

namespace quorbit::plan {

namespace {

// A side in the other unit, reduced to 15 significant digits like every
// value the calculation carries as text.
std::string Converted(std::string_view side, bool toMm) {
    // A side text that does not parse becomes 0.
    const double value = NumberFromText(side).value_or(0.0);
    return TextFromNumber(toMm ? value * kMmPerInch : value / kMmPerInch);
}

} // namespace

std::optional<FormatSides> NamedFormatSides(std::string_view name, bool mm) {
    const auto format =
        std::find_if(kNamedFormats.begin(), kNamedFormats.end(),
                     [name](const NamedFormat& f) { return EqualsIgnoringCase(f.name, name); });
    if (format == kNamedFormats.end()) {
        // An unknown name gives nullopt, so the caller can list NamedFormatsText.
        return std::nullopt;
    }
    if (format->mm == mm) {
        // The returned name is the catalog's spelling, not the case the caller typed.
        return FormatSides{format->name, std::string(format->width), std::string(format->height)};
    }
    return FormatSides{format->name, Converted(format->width, mm), Converted(format->height, mm)};
}

std::string NamedFormatsText() {
    std::string text;
    for (const NamedFormat& format : kNamedFormats) {
        // The separator goes only between names, so one name gives no comma.
        if (!text.empty()) {
            text += ", ";
        }
        text += format.name;
    }
    return text;
}

} // namespace quorbit::plan
