#pragma once
// Lookups into the calculation's fixed tables (the papers and the size
// ladder), for the typed calculation.

#include <cstdint>
#include <optional>

namespace quorbit {

// A sheet's sides in inches, shorter then longer.
struct PaperInches {
    double shorter;
    double longer;
};

// A4 or A3.
PaperInches PaperOf(bool a4);

// The rung of the highest threshold the megabytes exceed strictly, as an
// index from the ladder's top; none for 5 MB or less.
std::optional<std::uint8_t> SizeRungOf(double megabytes);

} // namespace quorbit
