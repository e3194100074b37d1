#pragma once
// Originals by name (the catalog's named formats) in a job's unit.

#include <optional>
#include <string>
#include <string_view>

namespace quorbit::plan {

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

} // namespace quorbit::plan
