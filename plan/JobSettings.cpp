/*
 * Parses and checks the texts that set a job's choices, converts between ScanInputs and
 * JobSettings, and builds the lists of allowed values that error messages quote. Unit and paper
 * names are matched in any case against catalog rows through NamedFlag. Resolution lists are split
 * on commas, and each item is trimmed and checked; the first bad item fails the whole list.
 * ScanChoices feeds ScanRefusal, which compares texts, so resolutions are stored in
 * TextFromNumber's form before they are compared.
 */
#include "plan/JobSettings.h"

#include "calc/Catalog.h"
#include "calc/NumberText.h"
#include "plan/BatchColumns.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace quorbit::plan {

namespace {

// A name of the catalog's units or papers, any case.
template <typename Rows, typename Value>
std::optional<bool> NamedFlag(const Rows& rows, std::string_view text, Value value) {
    // Returns at the first matching row; a text that matches no row gives nullopt, so callers can
    // tell an unknown name from a false flag.
    for (const auto& row : rows) {
        if (EqualsIgnoringCase(row.name, text)) {
            return value(row);
        }
    }
    return std::nullopt;
}

} // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // ASCII only, and without the locale lookups of std::tolower.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    // The four-iterator std::equal is false when the lengths differ, so "mm" never matches "mmx",
    // and two empty texts are equal. Only 'A'..'Z' shift by 32, so 'A' (65) becomes 'a' (97).
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&lower](char x, char y) { return lower(x) == lower(y); });
}

ScanInputs MakeInputs(const std::string& width, const std::string& height,
                      const JobSettings& settings) {
    // The order follows ScanInputs' fields: the two sides, units, scan, depth, print, then paper.
    return ScanInputs{width,          height,         settings.mm, settings.scan,
                      settings.depth, settings.print, settings.a4};
}

JobSettings SettingsOf(const ScanInputs& inputs) {
    // Only the five choices taken from ScanInputs come back; ladder, optical and resolutions start
    // empty.
    return JobSettings{inputs.OptionMm,
                       inputs.ListScannerRes,
                       inputs.ListImageDepth,
                       inputs.ListPrintRes,
                       inputs.OptionA4,
                       {},
                       {},
                       {}};
}

std::optional<bool> UnitsFromText(std::string_view text) {
    return NamedFlag(kLengthUnits, text, [](const Unit& unit) { return unit.mm; });
}

std::optional<bool> PaperFromText(std::string_view text) {
    // True only for the row named as kA4, so any other known paper gives false.
    return NamedFlag(kPapers, text, [](const Paper& paper) { return paper.name == kA4.name; });
}

bool IsImageDepth(std::string_view text) {
    return IsItemOf(kAllImageDepths, text);
}
bool IsPrintResolution(std::string_view text) {
    // An empty text, more than five characters or a leading zero is refused before parsing, so
    // "0300" fails here.
    if (text.empty() || text.size() > 5 || text.front() == '0') {
        return false;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse must use the whole text, so "300dpi" and "3.5" fail; "-3" parses but is below 1.
    return error == std::errc{} && end == text.data() + text.size() && value >= 1 &&
           value <= kMaxPrintResolution;
}

std::optional<std::vector<std::string>> PrintResolutionsFromText(std::string_view text) {
    std::vector<std::string> prints;
    while (true) {
        const auto comma = text.find(',');
        // For the last item comma is npos, and substr(0, npos) takes the rest. For example, "300,
        // 0240,300" gives "300" and "240".
        std::string_view item = Trimmed(text.substr(0, comma));
        // Leading zeros go, so that "0300" and the scan's "300" are one resolution.
        while (item.size() > 1 && item.front() == '0') {
            item.remove_prefix(1);
        }
        // An empty item fails too, so "300," and an empty text both give nullopt.
        if (!IsPrintResolution(item)) {
            return std::nullopt;
        }
        // A resolution given twice is one resolution: its results appear once.
        if (std::find(prints.begin(), prints.end(), item) == prints.end()) {
            prints.emplace_back(item);
        }
        if (comma == std::string_view::npos) {
            return prints;
        }
        text.remove_prefix(comma + 1);
    }
}

bool IsPositiveNumber(std::string_view text) {
    // value_or(0.0) makes a text that does not parse count as not positive.
    return IsNumberText(text) && NumberFromText(text).value_or(0.0) > 0.0;
}

std::optional<std::vector<std::string>> ResolutionsFromText(std::string_view text) {
    std::vector<std::string> resolutions;
    while (true) {
        const auto comma = text.find(',');
        const std::string_view item = Trimmed(text.substr(0, comma));
        if (!IsPositiveNumber(item)) {
            return std::nullopt;
        }
        // As the results show it: "2400.0" and "02400" are 2400.
        resolutions.push_back(TextFromNumber(*NumberFromText(item)));
        if (comma == std::string_view::npos) {
            return resolutions;
        }
        text.remove_prefix(comma + 1);
    }
}

std::vector<std::string> ScanChoices(const JobSettings& settings) {
    std::vector<std::string> choices = settings.resolutions;
    if (choices.empty()) {
        // With no resolutions of the scanner's own, the window's list stands in.
        choices.assign(kScannerResolutions.begin(), kScannerResolutions.end());
    }
    if (!settings.optical.empty()) {
        // The optical resolution is rewritten by TextFromNumber, so a given "2400.0" is listed as
        // "2400".
        choices.push_back(TextFromNumber(NumberFromText(settings.optical).value_or(0)));
    }
    return choices;
}

std::string ScanRefusal(const JobSettings& settings) {
    const std::vector<std::string> choices = ScanChoices(settings);
    // This is an exact text match; settings.scan is not rewritten here, so it must be written as
    // the choices are.
    if (std::find(choices.begin(), choices.end(), settings.scan) != choices.end()) {
        return {};
    }
    // For example: "5000 is not a scanner resolution; use one of 1200, 2400, 4800".
    return settings.scan + " is not a scanner resolution; use one of " + ItemsText(choices);
}

ScanValues ValuesOf(const ScanInputs& inputs) {
    ScanValues values;
    // Any resolution that was checked against the scanner's: the window's
    // list, the scanner's own, or its optical resolution.
    if (IsPositiveNumber(inputs.ListScannerRes)) {
        values.scannerRes = NumberFromText(inputs.ListScannerRes);
    }
    values.bytesPerPixel = BytesPerPixelOf(inputs.ListImageDepth, false);
    if (IsPrintResolution(inputs.ListPrintRes)) {
        values.printRes = NumberFromText(inputs.ListPrintRes);
    }
    return values;
}
std::string ImageDepthsText() {
    return ItemsText(kAllImageDepths);
}
std::string PrintResolutionsText() {
    return "a whole number of dpi from 1 to " + std::to_string(kMaxPrintResolution);
}
std::string PapersText() {
    return ItemsText(PaperNames(), " or ");
}
std::string UnitNamesText() {
    // The array is sized from the catalog at compile time; with " or " two units read "mm or in".
    std::array<std::string_view, kLengthUnits.size()> names{};
    std::transform(kLengthUnits.begin(), kLengthUnits.end(), names.begin(),
                   [](const Unit& unit) { return unit.name; });
    return ItemsText(names, " or ");
}

} // namespace quorbit::plan
