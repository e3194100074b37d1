#pragma once
// The items of the main window's three lists, top to bottom. The calculation
// accepts only these texts as list selections.

#include <array>
#include <string_view>

namespace quorbit {

inline constexpr std::array<std::string_view, 21> kScannerResolutions{
    "72",   "100",  "150",  "200",  "250",  "300",  "400",  "600",  "800",   "1000", "1200",
    "1350", "1600", "2000", "2400", "2700", "3200", "4800", "9600", "14400", "19200"};

inline constexpr std::array<std::string_view, 6> kImageDepths{"1", "4", "8", "24", "32", "48"};

inline constexpr std::array<std::string_view, 19> kPrintResolutions{
    "50",  "72",  "100", "125", "150", "175",  "200",  "225",  "250", "300",
    "350", "400", "500", "600", "750", "1000", "1250", "1500", "2000"};

} // namespace quorbit
