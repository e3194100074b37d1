#pragma once
// The items of the main window's three lists, top to bottom. The calculation
// accepts only these texts as list selections.

#include <algorithm>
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

// The texts of a table of depths, in its order.
template <std::size_t N>
constexpr std::array<std::string_view, N> DepthTexts(const std::array<ImageDepth, N>& depths) {
    std::array<std::string_view, N> texts{};
    for (std::size_t i = 0; i < N; ++i) {
        texts[i] = depths[i].text;
    }
    return texts;
}

inline constexpr std::array<std::string_view, kImageDepthBytes.size()> kImageDepths =
    DepthTexts(kImageDepthBytes);

// 16-bit greyscale, which archival guidelines ask for black-and-white
// originals. Only quorbit-calc offers it: the window's list stays as it is.
inline constexpr ImageDepth kGreyscale16{"16", 2.0};

inline constexpr std::array<std::string_view, 19> kPrintResolutions{
    "50",  "72",  "100", "125", "150", "175",  "200",  "225",  "250", "300",
    "350", "400", "500", "600", "750", "1000", "1250", "1500", "2000"};

// Whether a text is one of a list's items.
template <typename List> constexpr bool IsItemOf(const List& list, std::string_view text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

} // namespace quorbit
