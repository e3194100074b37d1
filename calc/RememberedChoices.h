#pragma once
// The five choices the main window remembers between runs, each written down
// once: the key it is stored under (section Startup), what a start with
// nothing stored shows, and, for the three list choices, the list it picks
// from. The window's start-up reads and fall-backs, its close and
// quorbit-calc's defaults all take them from here.

#include "calc/ScanLists.h"

#include <span>
#include <string_view>

namespace quorbit {

// Millimetres or inches, A4 or A3: stored as "True" or "False".
struct SwitchChoice {
    std::string_view key;
    bool defaultOn; // millimetres, A4

    // The text a read of an absent key gives: a number, read as true when
    // it is not zero.
    constexpr std::string_view DefaultText() const { return defaultOn ? "1" : "0"; }
};

// One of the three lists: stored as the selected item's text.
struct ListChoice {
    std::string_view key;
    // The text a read of an absent key gives, and what the window selects
    // when the stored text cannot be used.
    std::string_view defaultText;
    std::span<const std::string_view> items;

    constexpr bool HasItem(std::string_view text) const { return IsItemOf(items, text); }
};

// In the order a close stores them.
struct RememberedChoices {
    SwitchChoice units;
    ListChoice scanRes;
    ListChoice printRes;
    ListChoice imageDepth;
    SwitchChoice paperSize;
};

inline constexpr RememberedChoices kRememberedChoices{
    .units = {"Units", true},
    .scanRes = {"ScanRes", "600", kScannerResolutions},
    .printRes = {"PrintRes", "300", kPrintResolutions},
    .imageDepth = {"ImageDepth", "24", kImageDepths},
    .paperSize = {"PaperSize", true},
};

// A default outside its list would leave a first start without a choice.
static_assert(kRememberedChoices.scanRes.HasItem(kRememberedChoices.scanRes.defaultText));
static_assert(kRememberedChoices.printRes.HasItem(kRememberedChoices.printRes.defaultText));
static_assert(kRememberedChoices.imageDepth.HasItem(kRememberedChoices.imageDepth.defaultText));

} // namespace quorbit
