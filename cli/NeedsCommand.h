#pragma once
// `quorbit-calc needs`: the reverse question. Which scanner resolution does
// a wanted print, or a wanted number of pixels on a side, need?

#include "plan/JobSettings.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorbit::cli {

using namespace quorbit::plan;

struct NeedsOptions {
    std::string original;  // "36x24" or a format's name: the original's width and height
    std::string printSize; // "300x200": the wanted print's width and height, or empty
    std::string longSide;  // pixels wanted on the original's long side, or empty
    std::string shortSide; // pixels wanted on its short side, or empty
    JobSettings settings;  // units, depth, print resolution, paper, optical; the scan is found
    bool json = false;
};

struct Sides {
    std::string width; // number texts ("88.5" for "88,5"): the job is calculated from them
    std::string height;
};

// "36x24" (or "36X24", "88,5x126,8") with two sizes above zero, read as
// command-line sizes, or none. Throws UsageError, naming `option`, for a
// side written with a thousands separator ("1,189").
std::optional<Sides> SidesFromText(std::string_view text, std::string_view option);

// The resolution in dpi at which the original gives the print at `printRes`
// dots per inch: short side to short side, long side to long side, the
// side that needs more dots deciding, so the print is covered and keeps its
// aspect. Carried as its display text, which the list is compared with.
std::string NeededResolutionText(const Sides& original, const Sides& print,
                                 std::string_view printRes);

// Prints the answer and the job at the resolution found. Returns the exit
// code; 1 when no resolution of the scanner up to its optical one is enough.
int RunNeeds(const NeedsOptions& options);

} // namespace quorbit::cli
