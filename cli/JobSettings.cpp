#include "cli/JobSettings.h"

#include "calc/ScanLists.h"

#include <CLI/CLI.hpp>

#include <algorithm>

namespace quorbit::cli {

namespace {

template <typename List> bool IsItemOf(const List& list, std::string_view text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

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

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // ASCII only, and without the locale lookups of std::tolower.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&lower](char x, char y) { return lower(x) == lower(y); });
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
        app.add_option("--scan", settings.scan,
                       "scanner resolution in dpi" + DefaultNote(defaults.scanRes.defaultText))
            ->type_name("DPI")
            ->check(ListValidator(kScannerResolutions, "a scanner resolution"));
    }
    app.add_option("--depth", settings.depth,
                   "image depth in bits per pixel" + DefaultNote(defaults.imageDepth.defaultText))
        ->type_name("BITS")
        ->check(ListValidator(kImageDepths, "an image depth"));
    app.add_option("--print", settings.print,
                   "minimum acceptable print resolution in dpi" +
                       DefaultNote(defaults.printRes.defaultText))
        ->type_name("DPI")
        ->check(ListValidator(kPrintResolutions, "a print resolution"));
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
    return JobSettings{inputs.OptionMm, inputs.ListScannerRes, inputs.ListImageDepth,
                       inputs.ListPrintRes, inputs.OptionA4};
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
    return IsItemOf(kImageDepths, text);
}
bool IsPrintResolution(std::string_view text) {
    return IsItemOf(kPrintResolutions, text);
}
std::string ScanResolutionsText() {
    return ItemsText(kScannerResolutions);
}
std::string ImageDepthsText() {
    return ItemsText(kImageDepths);
}
std::string PrintResolutionsText() {
    return ItemsText(kPrintResolutions);
}

} // namespace quorbit::cli
