#pragma once
// The choices of a job besides its scan area: units, the three list
// selections and the paper. Their defaults are the main window's first-run
// choices. The command line and each row of a batch file set them.

#include "calc/Catalog.h"
#include "calc/ScanCalculation.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorbit::plan {

struct JobSettings {
    bool mm = kRememberedChoices.units.defaultOn; // false: inches
    std::string scan{kRememberedChoices.scanRes.defaultText};
    std::string depth{kRememberedChoices.imageDepth.defaultText};
    std::string print{kRememberedChoices.printRes.defaultText}; // the results' minimum
    bool a4 = kRememberedChoices.paperSize.defaultOn;           // false: A3
    std::vector<std::string> ladder; // several print resolutions, print first; else empty
    std::string optical;             // the scanner's optical resolution, or empty
    // The scanner's own resolutions, as given; empty for the window's list.
    std::vector<std::string> resolutions;
};

// The values behind a job's choices, with quorbit-calc's depths and print
// resolutions beyond the window's lists.
ScanValues ValuesOf(const ScanInputs& inputs);

ScanInputs MakeInputs(const std::string& width, const std::string& height,
                      const JobSettings& settings);
JobSettings SettingsOf(const ScanInputs& inputs);

// "a, b, c": the items of a list, the last joined by `lastSeparator`.
template <typename List>
std::string ItemsText(const List& list, std::string_view lastSeparator = ", ") {
    std::string text;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) {
            text += i + 1 == list.size() ? lastSeparator : ", ";
        }
        text += list[i];
    }
    return text;
}

// The papers' names, "A4" first.
constexpr std::array<std::string_view, kPapers.size()> PaperNames() {
    std::array<std::string_view, kPapers.size()> names{};
    for (std::size_t i = 0; i < kPapers.size(); ++i) {
        names[i] = kPapers[i].name;
    }
    return names;
}

// ASCII letters of either case alike: names and list values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// Per-row values of a batch file, case-insensitive: "mm"/"in", "A4"/"A3".
std::optional<bool> UnitsFromText(std::string_view text);
std::optional<bool> PaperFromText(std::string_view text);
// The window's depths and those quorbit-calc alone offers.
bool IsImageDepth(std::string_view text);
// A whole number of dots per inch from 1 to kMaxPrintResolution, without
// leading zeros: the window's list items and the resolutions between them.
bool IsPrintResolution(std::string_view text);
// "300,240,150": whole numbers of dpi, each written without leading zeros;
// none when a value is not one.
std::optional<std::vector<std::string>> PrintResolutionsFromText(std::string_view text);
// A number text above zero (the optical resolution), or none.
bool IsPositiveNumber(std::string_view text);
// "1200,2400,4800": number texts above zero; none when a value is not one.
std::optional<std::vector<std::string>> ResolutionsFromText(std::string_view text);
// The resolutions a scan may take: the scanner's own (or the window's list)
// and its optical resolution.
std::vector<std::string> ScanChoices(const JobSettings& settings);
// Why --scan cannot be used with the scanner's resolutions, or empty.
std::string ScanRefusal(const JobSettings& settings);
// "1, 4, 8, ...": the allowed values, for error messages; for the print
// resolution, "a whole number of dpi from 1 to 19200".
std::string ImageDepthsText();
std::string PrintResolutionsText();
// "A4 or A3", "mm or in": the paper and unit names, for error messages.
std::string PapersText();
std::string UnitNamesText();

// The catalog's names are string literals, so their data() ends in a null.
inline const char* UnitsName(bool mm) {
    return (mm ? kLengthUnits[0] : kLengthUnits[1]).name.data();
}
inline const char* PaperName(bool a4) {
    return (a4 ? kA4 : kA3).name.data();
}

} // namespace quorbit::plan
