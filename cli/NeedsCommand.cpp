#include "cli/NeedsCommand.h"

#include "calc/NumberText.h"
#include "calc/ScanLists.h"
#include "cli/ExitCode.h"
#include "cli/JobReport.h"

#include <algorithm>
#include <iostream>

namespace quorbit::cli {

namespace {

double Value(std::string_view text) {
    return NumberFromText(text).value_or(0.0);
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

std::optional<std::string> SmallestScanResolution(std::string_view needed) {
    const double dpi = Value(needed);
    for (const std::string_view item : kScannerResolutions) {
        if (Value(item) >= dpi) {
            return std::string(item);
        }
    }
    return std::nullopt;
}

int RunNeeds(const NeedsOptions& options) {
    const std::optional<Sides> original = SidesFromText(options.original);
    const std::optional<Sides> print = SidesFromText(options.printSize);
    for (const auto& [name, text, sides] :
         {std::tuple{"--original", &options.original, &original},
          std::tuple{"--print-size", &options.printSize, &print}}) {
        if (!*sides) {
            throw UsageError(std::string(name) + ": \"" + *text +
                             "\" is not WIDTHxHEIGHT with two sizes above zero, such as 36x24");
        }
    }

    const std::string needed = NeededResolutionText(*original, *print, options.settings.print);
    const std::optional<std::string> scan = SmallestScanResolution(needed);
    const std::string unit = UnitsName(options.settings.mm);
    TableRows lead{{"Print wanted (" + unit + ")", print->width + " x " + print->height},
                   {"Needed resolution (dpi)", needed}};
    nlohmann::ordered_json leadJson{{"NeededResolution", needed}};

    if (!scan) {
        const std::string beyond =
            "beyond the largest resolution, " + std::string(kScannerResolutions.back()) + " dpi";
        if (options.json) {
            leadJson["ListScannerRes"] = nullptr;
            std::cout << leadJson.dump(2) << '\n';
        } else {
            lead.emplace_back("Scanner resolution (dpi)", beyond);
            WriteTable(std::cout, lead);
        }
        std::cout.flush();
        std::cerr << "quorbit-calc: " << needed << " dpi is " << beyond << '\n';
        return kExitWarning;
    }

    lead.emplace_back("Scanner resolution (dpi)", *scan);
    leadJson["ListScannerRes"] = *scan;
    JobSettings settings = options.settings;
    settings.scan = *scan;
    return ReportJob(original->width, original->height, settings, options.json, lead, leadJson);
}

} // namespace quorbit::cli
