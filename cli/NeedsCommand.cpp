/*
 * Answers the reverse question. It reads the original's sides from a format name or a WxH text,
 * checks the wanted print size and pixel counts, and turns them into a ScanTarget.
 * ChooseResolution then picks a resolution from the scanner's list, and the job is built and
 * reported at that resolution. When no listed resolution is enough, the lead rows and the job are
 * still printed, the reason goes to standard error, and the exit code is kExitWarning. Sizes
 * travel as number texts and become doubles only through Value.
 */
#include "cli/NeedsCommand.h"

#include "calc/Catalog.h"
#include "calc/NumberText.h"
#include "calc/ScanCalculation.h"
#include "cli/ExitCode.h"
#include "cli/JobReport.h"
#include "cli/StandardOutput.h"
#include "plan/BatchColumns.h"
#include "plan/NamedFormat.h"
#include "plan/QuotedText.h"
#include "plan/ResolutionSearch.h"
#include "plan/SizeText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iostream>
#include <tuple>

namespace quorbit::cli {

namespace {

// Text that is not a number reads as 0. Callers either test for zero or have checked the text
// before.
double Value(std::string_view text) {
    return NumberFromText(text).value_or(0.0);
}

// The original's sides from a format's name or "WxH", in the job's unit.
// A name comes first: "6x6" is the roll-film frame, not 6 by 6 millimetres.
Sides OriginalSides(const std::string& text, bool mm) {
    // The name lookup must run before the WxH reading, because names such as "6x6" would otherwise
    // read as sizes.
    if (const std::optional<FormatSides> format = NamedFormatSides(text, mm)) {
        return Sides{format->width, format->height};
    }
    if (const std::optional<Sides> sides = SidesFromText(text, "--original")) {
        return *sides;
    }
    throw UsageError("--original: " + Quoted(text) +
                     " is neither WIDTHxHEIGHT with two sizes above zero, such as 36x24, nor "
                     "a known format: " +
                     NamedFormatsText());
}

} // namespace

std::optional<Sides> SidesFromText(std::string_view text, std::string_view option) {
    // Text without an x or X is not WxH. It gives none rather than an error, so OriginalSides can
    // go on to its own message.
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    // Each side as a size on the command line: "88,5x126,8" is 88.5 by 126.8.
    Sides sides;
    for (const auto& [side, typed] : {std::pair{&sides.width, Trimmed(text.substr(0, x))},
                                      std::pair{&sides.height, Trimmed(text.substr(x + 1))}}) {
        // A refused reading, such as one with a thousands separator, throws at once, so the
        // message gives that cause. A side that is merely not a number gives none, and the caller
        // words that error.
        const SizeReading reading = ReadSize(typed, CommandLineNumberStyle());
        if (reading.refused) {
            throw UsageError(std::string(option) + ": " + Quoted(typed) + " " +
                             RefusalReason(reading, false));
        }
        // A zero side is rejected here so that NeededResolutionText never divides by it.
        if (!IsNumberText(reading.number) || Value(reading.number) == 0.0) {
            return std::nullopt;
        }
        *side = reading.number;
    }
    return sides;
}

// Both sides are in the job's unit, so the unit cancels. For example, original 36x24 and print
// 300x200 at 300 dpi give short 200*300/24 = 2500 and long 300*300/36 = 2500, so 2500. A square
// print of 300x300 gives short 3750 and long 2500, so 3750.
std::string NeededResolutionText(const Sides& original, const Sides& print,
                                 std::string_view printRes) {
    const double ow = Value(original.width);
    const double oh = Value(original.height);
    const double pw = Value(print.width);
    const double ph = Value(print.height);
    const double originalShort = std::min(ow, oh);
    const double originalLong = std::max(ow, oh);
    const double printShort = std::min(pw, ph);
    const double printLong = std::max(pw, ph);
    const double dots = Value(printRes);
    return TextFromNumber(
        std::max(printShort * dots / originalShort, printLong * dots / originalLong));
}

// Every option is checked before any calculation, so a usage error never comes with a partial
// result.
int RunNeeds(const NeedsOptions& options) {
    const bool mm = options.settings.mm;
    const Sides original = OriginalSides(options.original, mm);
    std::optional<Sides> print;
    if (!options.printSize.empty()) {
        print = SidesFromText(options.printSize, "--print-size");
        if (!print) {
            throw UsageError("--print-size: " + Quoted(options.printSize) +
                             " is not WIDTHxHEIGHT with two sizes above zero, such as 300x200");
        }
    }
    // Both pixel options get the same check. An empty value means that target was not asked for.
    for (const auto& [name, pixels] : {std::tuple{"--long-side", &options.longSide},
                                       std::tuple{"--short-side", &options.shortSide}}) {
        if (!pixels->empty() && !IsPositiveNumber(*pixels)) {
            throw UsageError(std::string(name) + ": " + Quoted(*pixels) +
                             " is not a number of pixels above zero");
        }
    }
    if (!print && options.longSide.empty() && options.shortSide.empty()) {
        throw UsageError("say what is wanted: --print-size, --long-side or --short-side");
    }

    // The lowest of the scanner's resolutions, up to its optical one, whose
    // job meets every target; the exact resolution the targets need.
    const std::string printNeeded =
        print ? NeededResolutionText(original, *print, options.settings.print) : "0";
    // With no print wanted, the print target is 0.
    ScanTarget target{.printNeeded = Value(printNeeded)};
    if (!options.longSide.empty()) {
        target.longPixels = Value(options.longSide);
    }
    if (!options.shortSide.empty()) {
        target.shortPixels = Value(options.shortSide);
    }
    // The candidates are the settings' resolution list, limited by the optical resolution.
    const ScanCandidates candidates(options.settings.resolutions, options.settings.optical);
    const ResolutionChoice choice =
        ChooseResolution(original.width, original.height, mm, target, candidates);
    const std::string neededText = TextFromNumber(choice.needed);

    JobSettings settings = options.settings;
    // choice.chosen selects an entry of the candidates, and its display text becomes the job's
    // scan choice.
    if (choice.chosen) {
        settings.scan = candidates.Text(*choice.chosen);
    } else {
        settings.scan.clear(); // no job: every result is null
    }
    Job job = MakeJob(original.width, original.height, settings);
    const std::string& beyond = choice.beyond;
    // A non-empty beyond means no candidate met the targets. Its reason travels with the job's
    // warnings.
    if (!beyond.empty()) {
        job.warnings.push_back(choice.Reason());
    }

    const std::string unit = UnitsName(mm);
    TableRows lead{{"Original (" + unit + ")", original.width + " x " + original.height}};
    if (print) {
        lead.emplace_back("Print wanted (" + unit + ")", print->width + " x " + print->height);
    }
    if (!options.longSide.empty()) {
        lead.emplace_back("Long side wanted (px)", options.longSide);
    }
    if (!options.shortSide.empty()) {
        lead.emplace_back("Short side wanted (px)", options.shortSide);
    }
    lead.emplace_back("Needed resolution (dpi)", neededText);
    // When nothing fits, this row shows the beyond text instead of a scan resolution.
    lead.emplace_back("Scanner resolution (dpi)", beyond.empty() ? settings.scan : beyond);
    // The JSON output gets the same lead values as the table rows, under field names.
    const LeadFields leadFields = [&](RecordSink& sink) {
        sink.Text("original", options.original);
        sink.Text("print_size", options.printSize, true);
        sink.Number("long_side", options.longSide);
        sink.Number("short_side", options.shortSide);
        sink.Number("needed_resolution", neededText);
    };

    // The normal path reports like a plain job, so the output and exit code match the one-job
    // command.
    if (beyond.empty()) {
        return ReportJob(job, settings, options.json, lead, leadFields);
    }
    if (options.json) {
        std::cout << JobJson(job, leadFields);
    } else {
        WriteTable(std::cout, lead);
    }
    // Standard output is flushed before the message is written to standard error. A write failure
    // therefore becomes an InputError before the warning is given.
    FlushStandardOutput();
    std::cerr << "quorbit-calc: " << choice.Reason() << '\n';
    return kExitWarning;
}

} // namespace quorbit::cli
