/*
 * Converts between command-line text and job settings. It registers the job's options with
 * validators written in place, and parses resolution lists, paper and unit names. It turns
 * JobSettings into ScanInputs and back, checks a scan resolution against the scanner's choices,
 * and gives the numbers the calculation needs. Texts are normalised, by dropping leading zeros and
 * duplicates or rewriting numbers through TextFromNumber, so that later comparisons can match
 * strings exactly. The list texts built with ItemsText feed both help messages and refusal
 * reasons.
 */
#include "cli/JobSettings.h"

#include "calc/Catalog.h"
#include "calc/NumberText.h"
#include "cli/BatchColumns.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <charconv>

namespace quorbit::cli {

namespace {

// Joins items with ", ", using lastSeparator before the last one only: two papers with " or " give
// "A4 or Letter", and three items with "|" give "a, b|c".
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

// "; 16 is 16-bit greyscale": the depths beyond the window's list, named.
std::string ExtraDepthsNote() {
    std::string note;
    for (const ImageDepth& depth : kImageDepthRows) {
        if (!depth.inWindow) {
            note += "; " + std::string(depth.text) + " is " + std::string(depth.name);
        }
    }
    return note;
}

// Built at compile time from the paper catalog, in its order.
constexpr std::array<std::string_view, kPapers.size()> PaperNames() {
    std::array<std::string_view, kPapers.size()> names{};
    std::transform(kPapers.begin(), kPapers.end(), names.begin(),
                   [](const Paper& paper) { return paper.name; });
    return names;
}

// A name of the catalog's units or papers, any case.
template <typename Rows, typename Value>
std::optional<bool> NamedFlag(const Rows& rows, std::string_view text, Value value) {
    for (const auto& row : rows) {
        if (EqualsIgnoringCase(row.name, text)) {
            return value(row);
        }
    }
    return std::nullopt;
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

// Strings of different lengths never match, since both ends are compared. Only A to Z are folded,
// and other bytes must be equal.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // ASCII only, and without the locale lookups of std::tolower.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&lower](char x, char y) { return lower(x) == lower(y); });
}

// Registers the same options as the shared-refusal version, but each check is written in place. A
// callback parses again what its check has just accepted.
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
                    // Empty text accepts the value; any other text is the usage error shown.
                    return ResolutionsFromText(value)
                               ? std::string{}
                               : value + " is not a list of resolutions above zero, such as "
                                         "1200,2400,4800";
                },
                ""));
    }
    app.add_option("--depth", settings.depth,
                   "image depth in bits per pixel" + ExtraDepthsNote() +
                       DefaultNote(defaults.imageDepth.defaultText))
        ->type_name("BITS")
        ->check(ListValidator(kAllImageDepths, "an image depth"));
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
           PapersText() + ": the sheet the percentages refer to" +
               DefaultNote(PaperName(defaults.paperSize.defaultOn)))
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                return PaperFromText(value) ? std::string{} : value + " is not " + PapersText();
            },
            ""))
        ->type_name(ItemsText(PaperNames(), "|"));
}

// The brace order follows ScanInputs' members: the two sizes, units, scan resolution, depth, print
// resolution and paper.
ScanInputs MakeInputs(const std::string& width, const std::string& height,
                      const JobSettings& settings) {
    return ScanInputs{width,          height,         settings.mm, settings.scan,
                      settings.depth, settings.print, settings.a4};
}

// Only the choices ScanInputs holds come back; the last three members are left empty.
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
    return NamedFlag(kLengthUnits, text, [](const Unit& unit) { return unit.mm; });
}

std::optional<bool> PaperFromText(std::string_view text) {
    return NamedFlag(kPapers, text, [](const Paper& paper) { return paper.name == kA4.name; });
}

bool IsScanResolution(std::string_view text) {
    return IsItemOf(kScannerResolutions, text);
}
bool IsImageDepth(std::string_view text) {
    return IsItemOf(kAllImageDepths, text);
}
// Rejects empty text, more than five characters and a leading zero, and requires from_chars to use
// every byte. So "0300" and "30a" are refused, and "-5" parses but falls below 1.
bool IsPrintResolution(std::string_view text) {
    if (text.empty() || text.size() > 5 || text.front() == '0') {
        return false;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && value >= 1 &&
           value <= kMaxPrintResolution;
}

// Splits on commas, trims each item and drops its leading zeros, refusing the whole list on the
// first bad item. " 0300, 240,300" gives {"300", "240"}. An empty item, such as one after a
// trailing comma, is refused, and so is "000", which is left as "0".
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

// Requires number syntax and a value above zero; a text that fails to convert counts as 0.
bool IsPositiveNumber(std::string_view text) {
    return IsNumberText(text) && NumberFromText(text).value_or(0.0) > 0.0;
}

// Each item must be a number above zero and is stored rewritten by TextFromNumber; unlike print
// resolutions, repeats are kept.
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

// The scanner's own list, or the catalog's when none is given, plus the optical resolution
// rewritten as TextFromNumber shows it. An optical text that does not convert is added as the text
// of 0.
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

// An exact string match against the choices; empty when accepted, otherwise a reason that lists
// every choice.
std::string ScanRefusal(const JobSettings& settings) {
    const std::vector<std::string> choices = ScanChoices(settings);
    if (std::find(choices.begin(), choices.end(), settings.scan) != choices.end()) {
        return {};
    }
    return settings.scan + " is not a scanner resolution; use one of " + ItemsText(choices);
}

// Invalid scan or print texts leave their values as ScanValues starts them; the depth is always
// converted.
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
std::string ScanResolutionsText() {
    return ItemsText(kScannerResolutions);
}
std::string ImageDepthsText() {
    return ItemsText(kAllImageDepths);
}
std::string PrintResolutionsText() {
    return "a whole number of dpi from 1 to " + std::to_string(kMaxPrintResolution);
}
// The paper names joined with " or ".
std::string PapersText() {
    return ItemsText(PaperNames(), " or ");
}
// The unit names in catalog order, joined with " or ".
std::string UnitNamesText() {
    std::array<std::string_view, kLengthUnits.size()> names{};
    std::transform(kLengthUnits.begin(), kLengthUnits.end(), names.begin(),
                   [](const Unit& unit) { return unit.name; });
    return ItemsText(names, " or ");
}

} // namespace quorbit::cli
