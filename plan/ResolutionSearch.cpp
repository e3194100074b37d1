#include "plan/ResolutionSearch.h"

#include "calc/Catalog.h"
#include "calc/NumberText.h"
#include "calc/ScanCalculation.h"
#include "calc/ScanResult.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quorbit::plan {

namespace {

double ValueOf(std::string_view text) {
    return NumberFromText(text).value_or(0.0);
}

// A side in inches, for the first guess only.
double Inches(std::string_view side, bool mm) {
    return mm ? ValueOf(side) / kMmPerInch : ValueOf(side);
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
    const bool widthIsLong = w >= h;
    const std::string_view longSide = widthIsLong ? width : height;
    const std::string_view shortSide = widthIsLong ? height : width;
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
    // (pixels - 0.5) / inches can meet a target: the search starts there
    // (with room for the calculation's own reduction of the inches) and
    // tests candidates upwards with the calculation's own pixel counts.
    double lowest = target.printNeeded;
    for (const auto& [pixels, inches] :
         {std::pair{target.longPixels, longInches}, std::pair{target.shortPixels, shortInches}}) {
        if (pixels > 0) {
            lowest = std::max(lowest, (pixels - 0.5) / inches * (1 - 1e-9));
        }
    }
    ScanInputs inputs;
    inputs.TextWidthz.assign(width);
    inputs.TextHeightz.assign(height);
    inputs.OptionMm = mm;
    const auto meets = [&](double resolution) {
        if (resolution < target.printNeeded) {
            return false;
        }
        // Pixels alone: no depth and no print resolution to work with. An
        // entry the calculation cannot use counts 0 pixels.
        const ScanResult result = CalculateScanResult(
            inputs, ScanValues{.scannerRes = resolution, .bytesPerPixel = {}, .printRes = {}});
        const double width = result.pixelWidth;
        const double height = result.pixelHeight;
        const double longPixels = widthIsLong ? width : height;
        const double shortPixels = widthIsLong ? height : width;
        return (target.longPixels <= 0 || longPixels >= target.longPixels) &&
               (target.shortPixels <= 0 || shortPixels >= target.shortPixels);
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
