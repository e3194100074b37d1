#pragma once
// The choices of a job besides its scan area: units, the three list
// selections and the paper. Their defaults are the main window's first-run
// choices. The command line and each row of a batch file set them.

#include "calc/RememberedChoices.h"
#include "calc/ScanCalculation.h"

#include <optional>
#include <string>
#include <string_view>

namespace CLI {
class App;
}

namespace quorbit::cli {

struct JobSettings {
    bool mm = kRememberedChoices.units.defaultOn; // false: inches
    std::string scan{kRememberedChoices.scanRes.defaultText};
    std::string depth{kRememberedChoices.imageDepth.defaultText};
    std::string print{kRememberedChoices.printRes.defaultText};
    bool a4 = kRememberedChoices.paperSize.defaultOn; // false: A3
};

// Which choices a command takes from its command line.
struct ChoiceOptions {
    bool scan = true; // the reverse question finds the scan resolution itself
};

// Adds --mm/--in, --scan, --depth, --print and --paper to a command. A list
// value outside its list is a usage error that names the allowed values.
void AddJobOptions(CLI::App& app, JobSettings& settings, ChoiceOptions choices = {});

ScanInputs MakeInputs(const std::string& width, const std::string& height,
                      const JobSettings& settings);
JobSettings SettingsOf(const ScanInputs& inputs);

// Per-row values of a batch file, case-insensitive: "mm"/"in", "A4"/"A3".
std::optional<bool> UnitsFromText(std::string_view text);
std::optional<bool> PaperFromText(std::string_view text);
bool IsScanResolution(std::string_view text);
bool IsImageDepth(std::string_view text);
bool IsPrintResolution(std::string_view text);
// "72, 100, ..., 19200": the allowed values, for error messages.
std::string ScanResolutionsText();
std::string ImageDepthsText();
std::string PrintResolutionsText();

inline const char* UnitsName(bool mm) {
    return mm ? "mm" : "in";
}
inline const char* PaperName(bool a4) {
    return a4 ? "A4" : "A3";
}

} // namespace quorbit::cli
