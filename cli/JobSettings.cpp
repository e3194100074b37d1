#include "cli/JobSettings.h"

#include "calc/NumberText.h"
#include "calc/ScanLists.h"
#include "cli/BatchColumns.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <charconv>

namespace quorbit::cli {

namespace {

// The window's depths and 16-bit greyscale, in order of size.
constexpr auto kDepthBytes = [] {
    std::array<ImageDepth, kImageDepthBytes.size() + 1> depths{};
    std::merge(kImageDepthBytes.begin(), kImageDepthBytes.end(), &kGreyscale16, &kGreyscale16 + 1,
               depths.begin(), [](const ImageDepth& a, const ImageDepth& b) {
                   return a.bytesPerPixel < b.bytesPerPixel;
               });
    return depths;
}();
constexpr auto kDepths = DepthTexts(kDepthBytes);

template <typename List> std::string ItemsText(const List& list) {
    std::string text;
    for (const std::string_view item : list) {
        if (!text.empty()) {
            text += ", ";
        }
        text += item;
    }
    return text;
}

// A validator that accepts the items of one list and names them all otherwise.
template <typename List> CLI::Validator ListValidator(const List& list, const char* what) {
    return CLI::Validator(
        [&list, what](std::string& value) -> std::string {
            if (IsItemOf(list, value)) {
                return {};
            }
            return value + " is not " + what + "; use one of " + ItemsText(list);
        },
        "");
}

// " (default 600)": the first-run choice, as the option's help shows it.
std::string DefaultNote(std::string_view value) {
    return " (default " + std::string(value) + ")";
}

} // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // ASCII only, and without the locale lookups of std::tolower.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&lower](char x, char y) { return lower(x) == lower(y); });
}

void AddJobOptions(CLI::App& app, JobSettings& settings, ChoiceOptions choices) {
    const RememberedChoices& defaults = kRememberedChoices;
    const char* const isDefault = " (the default)";
    auto* mm = app.add_flag_callback(
        "--mm", [&settings] { settings.mm = true; },
        std::string("sizes in millimetres") + (defaults.units.defaultOn ? isDefault : ""));
    auto* in = app.add_flag_callback(
        "--in", [&settings] { settings.mm = false; },
        std::string("sizes in inches") + (defaults.units.defaultOn ? "" : isDefault));
    mm->excludes(in);
    in->excludes(mm);
    if (choices.scan) {
        // Checked against the scanner's resolutions once all options are read.
        app.add_option("--scan", settings.scan,
                       "scanner resolution in dpi: one of the scanner's resolutions or its "
                       "optical one" +
                           DefaultNote(defaults.scanRes.defaultText))
            ->type_name("DPI");
    }
    if (choices.resolutions) {
        app.add_option_function<std::string>(
               "--resolutions",
               [&settings](const std::string& value) {
                   settings.resolutions = *ResolutionsFromText(value);
               },
               "the scanner's own resolutions in dpi, such as 1200,2400,4800 (default: " +
                   ItemsText(kScannerResolutions) + ")")
            ->type_name("DPI,DPI...")
            ->check(CLI::Validator(
                [](std::string& value) -> std::string {
                    return ResolutionsFromText(value)
                               ? std::string{}
                               : value + " is not a list of resolutions above zero, such as "
                                         "1200,2400,4800";
                },
                ""));
    }
    app.add_option("--depth", settings.depth,
                   "image depth in bits per pixel; 16 is 16-bit greyscale" +
                       DefaultNote(defaults.imageDepth.defaultText))
        ->type_name("BITS")
        ->check(ListValidator(kDepths, "an image depth"));
    app.add_option_function<std::string>(
           "--print",
           [&settings](const std::string& value) {
               std::vector<std::string> prints = *PrintResolutionsFromText(value);
               settings.print = prints.front();
               settings.ladder = prints.size() > 1 ? std::move(prints) : std::vector<std::string>{};
           },
           "minimum acceptable print resolution in dpi; several, such as 300,240,150, give the "
           "largest print at each" +
               DefaultNote(defaults.printRes.defaultText))
        ->type_name("DPI[,DPI...]")
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                return PrintResolutionsFromText(value)
                           ? std::string{}
                           : value +
                                 " is not a print resolution; use whole numbers of dpi from "
                                 "1 to " +
                                 std::to_string(kMaxPrintResolution) + ", such as 300 or 300,240";
            },
            ""));
    app.add_option("--optical", settings.optical,
                   "the scanner's optical resolution in dpi: a scan above it is interpolated")
        ->type_name("DPI")
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                return IsPositiveNumber(value) ? std::string{}
                                               : value + " is not a resolution above zero";
            },
            ""));
    app.add_option_function<std::string>(
           "--paper",
           [&settings](const std::string& value) { settings.a4 = *PaperFromText(value); },
           "A4 or A3: the sheet the percentages refer to" +
               DefaultNote(PaperName(defaults.paperSize.defaultOn)))
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                return PaperFromText(value) ? std::string{} : value + " is not A4 or A3";
            },
            ""))
        ->type_name("A4|A3");
}

ScanInputs MakeInputs(const std::string& width, const std::string& height,
                      const JobSettings& settings) {
    return ScanInputs{width,          height,         settings.mm, settings.scan,
                      settings.depth, settings.print, settings.a4};
}

JobSettings SettingsOf(const ScanInputs& inputs) {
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
    if (EqualsIgnoringCase(text, "mm")) {
        return true;
    }
    if (EqualsIgnoringCase(text, "in")) {
        return false;
    }
    return std::nullopt;
}

std::optional<bool> PaperFromText(std::string_view text) {
    if (EqualsIgnoringCase(text, "A4")) {
        return true;
    }
    if (EqualsIgnoringCase(text, "A3")) {
        return false;
    }
    return std::nullopt;
}

bool IsScanResolution(std::string_view text) {
    return IsItemOf(kScannerResolutions, text);
}
bool IsImageDepth(std::string_view text) {
    return IsItemOf(kDepths, text);
}
bool IsPrintResolution(std::string_view text) {
    if (text.empty() || text.size() > 5 || text.front() == '0') {
        return false;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && value >= 1 &&
           value <= kMaxPrintResolution;
}

std::optional<std::vector<std::string>> PrintResolutionsFromText(std::string_view text) {
    std::vector<std::string> prints;
    while (true) {
        const auto comma = text.find(',');
        std::string_view item = Trimmed(text.substr(0, comma));
        // Leading zeros go, so that "0300" and the scan's "300" are one resolution.
        while (item.size() > 1 && item.front() == '0') {
            item.remove_prefix(1);
        }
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
        choices.assign(kScannerResolutions.begin(), kScannerResolutions.end());
    }
    if (!settings.optical.empty()) {
        choices.push_back(TextFromNumber(NumberFromText(settings.optical).value_or(0)));
    }
    return choices;
}

std::string ScanRefusal(const JobSettings& settings) {
    const std::vector<std::string> choices = ScanChoices(settings);
    if (std::find(choices.begin(), choices.end(), settings.scan) != choices.end()) {
        return {};
    }
    return settings.scan + " is not a scanner resolution; use one of " + ItemsText(choices);
}

ScanValues ValuesOf(const ScanInputs& inputs) {
    ScanValues values;
    // Any resolution that was checked against the scanner's: the window's
    // list, the scanner's own, or its optical resolution.
    if (IsPositiveNumber(inputs.ListScannerRes)) {
        values.scannerRes = NumberFromText(inputs.ListScannerRes);
    }
    const auto depth =
        std::find_if(kDepthBytes.begin(), kDepthBytes.end(),
                     [&inputs](const ImageDepth& d) { return d.text == inputs.ListImageDepth; });
    if (depth != kDepthBytes.end()) {
        values.bytesPerPixel = depth->bytesPerPixel;
    }
    if (IsPrintResolution(inputs.ListPrintRes)) {
        values.printRes = NumberFromText(inputs.ListPrintRes);
    }
    return values;
}
std::string ScanResolutionsText() {
    return ItemsText(kScannerResolutions);
}
std::string ImageDepthsText() {
    return ItemsText(kDepths);
}
std::string PrintResolutionsText() {
    return "a whole number of dpi from 1 to " + std::to_string(kMaxPrintResolution);
}

} // namespace quorbit::cli
