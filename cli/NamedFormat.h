#pragma once
// Originals by name: film frames, sheet film, paper and print sizes, each
// with its nominal size in the unit it is known by.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quorbit::cli {

struct NamedFormat {
    std::string_view name;
    std::string_view width; // as a number text, in the format's own unit
    std::string_view height;
    bool mm; // false: inches
};

inline constexpr std::array<NamedFormat, 15> kNamedFormats{{
    // The 135 film frame.
    {"35mm", "36", "24", true},
    // Nominal frames on 120 roll film, 56 mm across the film.
    {"6x4.5", "56", "41.5", true},
    {"6x6", "56", "56", true},
    {"6x7", "56", "70", true},
    {"6x9", "56", "84", true},
    // Sheet film, by its size in inches.
    {"4x5in", "4", "5", false},
    {"5x7in", "5", "7", false},
    {"8x10in", "8", "10", false},
    // Paper: the A series and US letter.
    {"A5", "148", "210", true},
    {"A4", "210", "297", true},
    {"A3", "297", "420", true},
    {"letter", "8.5", "11", false},
    // Photographic prints, by their size in inches.
    {"6x4in", "6", "4", false},
    {"7x5in", "7", "5", false},
    {"10x8in", "10", "8", false},
}};

struct FormatSides {
    std::string_view name; // as the table writes it
    std::string width;     // number texts in the job's unit
    std::string height;
};

// The format of that name (any case) in the job's unit: millimetres or
// inches converted as the calculation converts them, none for an unknown name.
std::optional<FormatSides> NamedFormatSides(std::string_view name, bool mm);

// "35mm, 6x4.5, ...": the known names, for error messages.
std::string NamedFormatsText();

} // namespace quorbit::cli
