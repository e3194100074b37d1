#pragma once
// The items of the main window's three lists, top to bottom. The calculation
// accepts only these texts as list selections.

#include <array>
#include <cstddef>
#include <string_view>

namespace quorbit {

inline constexpr std::array<std::string_view, 21> kScannerResolutions{
    "72",   "100",  "150",  "200",  "250",  "300",  "400",  "600",  "800",   "1000", "1200",
    "1350", "1600", "2000", "2400", "2700", "3200", "4800", "9600", "14400", "19200"};

// Image depth in bits per pixel, and the bytes one pixel of it takes.
struct ImageDepth {
    std::string_view text;
    double bytesPerPixel;
};
inline constexpr std::array<ImageDepth, 6> kImageDepthBytes{{
    {"1", 0.125},
    {"4", 0.5},
    {"8", 1.0},
    {"24", 3.0},
    {"32", 4.0},
    {"48", 6.0},
}};

inline constexpr std::array<std::string_view, kImageDepthBytes.size()> kImageDepths = [] {
    std::array<std::string_view, kImageDepthBytes.size()> texts{};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = kImageDepthBytes[i].text;
    }
    return texts;
}();

inline constexpr std::array<std::string_view, 19> kPrintResolutions{
    "50",  "72",  "100", "125", "150", "175",  "200",  "225",  "250", "300",
    "350", "400", "500", "600", "750", "1000", "1250", "1500", "2000"};

} // namespace quorbit
