/*
 * Adds the job's choice options to a CLI11 app; each callback writes into the caller's JobSettings
 * through a captured reference, so the settings must outlive parsing. Help texts end with the
 * catalog's remembered first-run choices. Each checked option is given a validator built by
 * CheckedBy from a shared refusal function. A callback runs only on a value its check accepted, so
 * the callbacks dereference their parse results without testing them. --mm and --in exclude each
 * other.
 */
#include "cli/JobOptions.h"

#include "calc/Catalog.h"
#include "plan/JobSettings.h"
#include "plan/OptionRefusal.h"

#include <CLI/CLI.hpp>

#include <string>

namespace quorbit::cli {

namespace {

// "; 16 is 16-bit greyscale": the depths beyond the window's list, named.
std::string ExtraDepthsNote() {
    // Appends one note for each depth whose row is not in the window's list.
    std::string note;
    for (const ImageDepth& depth : kImageDepthRows) {
        if (!depth.inWindow) {
            note += "; " + std::string(depth.text) + " is " + std::string(depth.name);
        }
    }
    return note;
}

// " (default 600)": the first-run choice, as the option's help shows it.
std::string DefaultNote(std::string_view value) {
    return " (default " + std::string(value) + ")";
}

} // namespace

// CLI11 accepts a value when the validator returns an empty string and otherwise reports the
// returned text. So the refusal function's reason, or its empty result, passes straight through.
// The empty description adds nothing to the help.
CLI::Validator CheckedBy(std::string (*refusal)(std::string_view)) {
    return CLI::Validator([refusal](std::string& value) { return refusal(value); }, "");
}

void AddJobOptions(CLI::App& app, JobSettings& settings, ChoiceOptions choices) {
    const RememberedChoices& defaults = kRememberedChoices;
    const char* const isDefault = " (the default)";
    // Both flags only set mm; which one is the default shows only in the help text.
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
                   // The check has already accepted this value, so the optional is set.
                   settings.resolutions = *ResolutionsFromText(value);
               },
               "the scanner's own resolutions in dpi, such as 1200,2400,4800 (default: " +
                   ItemsText(kScannerResolutions) + ")")
            ->type_name("DPI,DPI...")
            ->check(CheckedBy(ResolutionsRefusal));
    }
    app.add_option("--depth", settings.depth,
                   "image depth in bits per pixel" + ExtraDepthsNote() +
                       DefaultNote(defaults.imageDepth.defaultText))
        ->type_name("BITS")
        ->check(CheckedBy(DepthRefusal));
    app.add_option_function<std::string>(
           "--print",
           [&settings](const std::string& value) {
               // An accepted list holds at least one resolution; the first becomes the print
               // resolution. The ladder is kept only for several: 300,240 gives print 300 and
               // ladder {300, 240}, while 300 alone leaves the ladder empty.
               std::vector<std::string> prints = *PrintResolutionsFromText(value);
               settings.print = prints.front();
               settings.ladder = prints.size() > 1 ? std::move(prints) : std::vector<std::string>{};
           },
           "minimum acceptable print resolution in dpi; several, such as 300,240,150, give the "
           "largest print at each" +
               DefaultNote(defaults.printRes.defaultText))
        ->type_name("DPI[,DPI...]")
        ->check(CheckedBy(PrintRefusal));
    // Stored as typed; the check only decides whether it is accepted.
    app.add_option("--optical", settings.optical,
                   "the scanner's optical resolution in dpi: a scan above it is interpolated")
        ->type_name("DPI")
        ->check(CheckedBy(OpticalRefusal));
    // The help's type name lists the paper names separated by bars.
    app.add_option_function<std::string>(
           "--paper",
           [&settings](const std::string& value) { settings.a4 = *PaperFromText(value); },
           PapersText() + ": the sheet the percentages refer to" +
               DefaultNote(PaperName(defaults.paperSize.defaultOn)))
        ->check(CheckedBy(PaperRefusal))
        ->type_name(ItemsText(PaperNames(), "|"));
}

} // namespace quorbit::cli
