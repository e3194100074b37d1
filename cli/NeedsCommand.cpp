#include "cli/NeedsCommand.h"

#include "calc/Catalog.h"
#include "calc/NumberText.h"
#include "calc/ScanCalculation.h"
#include "cli/ExitCode.h"
#include "cli/JobReport.h"
#include "cli/NamedFormat.h"
#include "cli/QuotedText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iostream>
#include <tuple>

namespace quorbit::cli {

namespace {

double Value(std::string_view text) {
    return NumberFromText(text).value_or(0.0);
}

// The original's sides from a format's name or "WxH", in the job's unit.
// A name comes first: "6x6" is the roll-film frame, not 6 by 6 millimetres.
Sides OriginalSides(const std::string& text, bool mm) {
    if (const std::optional<FormatSides> format = NamedFormatSides(text, mm)) {
        return Sides{format->width, format->height};
    }
    if (const std::optional<Sides> sides = SidesFromText(text)) {
        return *sides;
    }
    throw UsageError("--original: " + Quoted(text) +
                     " is neither WIDTHxHEIGHT with two sizes above zero, such as 36x24, nor "
                     "a known format: " +
                     NamedFormatsText());
}

// The job's pixel counts, long side first; zero when it has none.
std::pair<std::int64_t, std::int64_t> LongAndShortPixels(const Job& job) {
    const std::string& dim = job.out.TextFileDim;
    const auto x = dim.find(" x ");
    std::int64_t w = 0;
    std::int64_t h = 0;
    if (x != std::string::npos) {
        std::from_chars(dim.data(), dim.data() + x, w);
        std::from_chars(dim.data() + x + 3, dim.data() + dim.size(), h);
    }
    return {std::max(w, h), std::min(w, h)};
}

bool Meets(std::string_view pixels, std::int64_t got) {
    return pixels.empty() || static_cast<double>(got) >= Value(pixels);
}

} // namespace

std::optional<Sides> SidesFromText(std::string_view text) {
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    Sides sides{std::string(text.substr(0, x)), std::string(text.substr(x + 1))};
    for (const std::string& side : {sides.width, sides.height}) {
        if (!IsNumberText(side) || Value(side) == 0.0) {
            return std::nullopt;
        }
    }
    return sides;
}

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

double ResolutionForPixels(std::string_view pixels, std::string_view side, bool mm) {
    return mm ? Value(pixels) * kMmPerInch / Value(side) : Value(pixels) / Value(side);
}

int RunNeeds(const NeedsOptions& options) {
    const bool mm = options.settings.mm;
    const Sides original = OriginalSides(options.original, mm);
    std::optional<Sides> print;
    if (!options.printSize.empty()) {
        print = SidesFromText(options.printSize);
        if (!print) {
            throw UsageError("--print-size: " + Quoted(options.printSize) +
                             " is not WIDTHxHEIGHT with two sizes above zero, such as 300x200");
        }
    }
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

    // The exact resolution each target needs; the largest decides.
    const std::string longSide =
        std::max(original.width, original.height,
                 [](const std::string& a, const std::string& b) { return Value(a) < Value(b); });
    const std::string shortSide =
        Value(original.width) < Value(original.height) ? original.width : original.height;
    const std::string printNeeded =
        print ? NeededResolutionText(original, *print, options.settings.print) : "0";
    double needed = Value(printNeeded);
    if (!options.longSide.empty()) {
        needed = std::max(needed, ResolutionForPixels(options.longSide, longSide, mm));
    }
    if (!options.shortSide.empty()) {
        needed = std::max(needed, ResolutionForPixels(options.shortSide, shortSide, mm));
    }
    const std::string neededText = TextFromNumber(needed);

    // The lowest resolution of the list whose job meets every target: the
    // pixel counts are the calculation's own, rounded as it rounds them.
    JobSettings settings = options.settings;
    std::optional<Job> job;
    for (const std::string_view item : kScannerResolutions) {
        if (Value(item) < Value(printNeeded)) {
            continue;
        }
        settings.scan = item;
        Job candidate = MakeJob(original.width, original.height, settings);
        const auto [longPixels, shortPixels] = LongAndShortPixels(candidate);
        if (Meets(options.longSide, longPixels) && Meets(options.shortSide, shortPixels)) {
            job = std::move(candidate);
            break;
        }
    }
    std::string beyond;
    if (!job) {
        beyond =
            "beyond the largest resolution, " + std::string(kScannerResolutions.back()) + " dpi";
    } else if (job->interpolated) {
        beyond = "beyond this scanner's optical resolution, " + settings.optical + " dpi";
    }
    if (!beyond.empty()) {
        settings.scan.clear(); // no job: every result is null
        job = MakeJob(original.width, original.height, settings);
        job->warnings.push_back(neededText + " dpi is " + beyond);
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
    lead.emplace_back("Scanner resolution (dpi)", beyond.empty() ? settings.scan : beyond);
    const LeadFields leadFields = [&](RecordSink& sink) {
        sink.Text("original", options.original);
        sink.Text("print_size", options.printSize, true);
        sink.Number("long_side", options.longSide);
        sink.Number("short_side", options.shortSide);
        sink.Number("needed_resolution", neededText);
    };

    if (beyond.empty()) {
        return ReportJob(*job, settings, options.json, lead, leadFields);
    }
    if (options.json) {
        std::cout << JobJson(*job, leadFields);
    } else {
        WriteTable(std::cout, lead);
    }
    std::cout.flush();
    std::cerr << "quorbit-calc: " << neededText << " dpi is " << beyond << '\n';
    return kExitWarning;
}

} // namespace quorbit::cli
