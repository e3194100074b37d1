#include "plan/ResolutionSearch.h"

#include "calc/Catalog.h"
#include "calc/NumberText.h"
#include "calc/ScanCalculation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quorbit::plan {

namespace {

double ValueOf(std::string_view text) {
    return NumberFromText(text).value_or(0.0);
}

// A side in inches as the calculation carries it: millimetres converted and
// reduced to 15 significant digits.
double Inches(std::string_view side, bool mm) {
    return mm ? ValueOf(TextFromNumber(ValueOf(side) / kMmPerInch)) : ValueOf(side);
}

// The calculation's pixel count: nearest whole number, halves to even.
double Pixels(double inches, double resolution) {
    return RoundEven32(inches * resolution).value_or(0);
}

} // namespace

ScanCandidates::ScanCandidates(const std::vector<std::string>& own, std::string_view optical) {
    std::vector<double> values;
    if (own.empty()) {
        for (const std::string_view item : kScannerResolutions) {
            values.push_back(ValueOf(item));
        }
    } else {
        for (const std::string& item : own) {
            values.push_back(ValueOf(item));
        }
    }
    const double cap = optical.empty() ? 0 : ValueOf(optical);
    if (cap > 0) {
        std::erase_if(values, [cap](double v) { return v > cap; });
        values.push_back(cap);
    }
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    for (const double value : values) {
        texts_.push_back(TextFromNumber(value));
    }
    values_ = std::move(values);
    highestName_ = cap > 0       ? "this scanner's optical resolution"
                   : own.empty() ? "the largest resolution"
                                 : "this scanner's largest resolution";
}

bool ScanCandidates::Contains(std::string_view text) const {
    return std::find(texts_.begin(), texts_.end(), text) != texts_.end();
}

std::string ScanCandidates::ListText() const {
    std::string text;
    for (const std::string& item : texts_) {
        text += (text.empty() ? "" : ", ") + item;
    }
    return text;
}

ResolutionChoice ChooseResolution(std::string_view width, std::string_view height, bool mm,
                                  const ScanTarget& target, const ScanCandidates& candidates) {
    const double w = ValueOf(width);
    const double h = ValueOf(height);
    const std::string_view longSide = w >= h ? width : height;
    const std::string_view shortSide = w >= h ? height : width;
    const double longInches = Inches(longSide, mm);
    const double shortInches = Inches(shortSide, mm);

    // The exact need, as people reckon it: pixels times 25.4 over millimetres.
    ResolutionChoice choice;
    choice.needed = target.printNeeded;
    const auto perInch = [mm](double pixels, std::string_view side) {
        return mm ? pixels * kMmPerInch / ValueOf(side) : pixels / ValueOf(side);
    };
    if (target.longPixels > 0) {
        choice.needed = std::max(choice.needed, perInch(target.longPixels, longSide));
    }
    if (target.shortPixels > 0) {
        choice.needed = std::max(choice.needed, perInch(target.shortPixels, shortSide));
    }

    // A count rounds up from half a pixel below, so no resolution under
    // (pixels - 0.5) / inches can meet a target: the search starts there and
    // tests candidates upwards, the pixels rounded as the calculation rounds.
    double lowest = target.printNeeded;
    for (const auto& [pixels, inches] :
         {std::pair{target.longPixels, longInches}, std::pair{target.shortPixels, shortInches}}) {
        if (pixels > 0) {
            lowest = std::max(lowest, (pixels - 0.5) / inches * (1 - 1e-9));
        }
    }
    const auto meets = [&](double resolution) {
        return resolution >= target.printNeeded &&
               (target.longPixels <= 0 || Pixels(longInches, resolution) >= target.longPixels) &&
               (target.shortPixels <= 0 || Pixels(shortInches, resolution) >= target.shortPixels);
    };
    const std::size_t count = candidates.Size();
    std::size_t first = 0;
    std::size_t last = count;
    while (first < last) { // the first candidate not below `lowest`
        const std::size_t middle = std::midpoint(first, last);
        if (candidates.Value(middle) < lowest) {
            first = middle + 1;
        } else {
            last = middle;
        }
    }
    for (std::size_t i = first; i < count; ++i) {
        if (meets(candidates.Value(i))) {
            choice.chosen = i;
            return choice;
        }
    }
    const std::string highest =
        candidates.HighestName() + ", " + candidates.Text(count - 1) + " dpi";
    // Only the rounding of a need at the very top can leave it unmet below it.
    choice.beyond = choice.needed > candidates.Value(count - 1)
                        ? "beyond " + highest
                        : "not met, for the pixels rounded, by " + highest;
    return choice;
}

std::string ResolutionChoice::Reason() const {
    return TextFromNumber(needed) + " dpi is " + beyond;
}

} // namespace quorbit::plan
