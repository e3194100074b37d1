#pragma once
// Which results a change of a choice makes stale. One row per control whose
// change handler blanks results: the captions it sets to the empty text, in
// order, and whether it then puts "File size" back into LabelFilesize.

#include <array>
#include <span>
#include <string_view>

namespace quorbit {

struct StaleRule {
    std::string_view control; // the handler ListImageDepth_Click is the row "ListImageDepth"
    std::span<const char* const> blanked;
    bool resetsFileSize;
};

namespace stale {
inline constexpr std::array<const char*, 2> kFileSizes{"TextFileSizeKB", "TextFileSizeMB"};
inline constexpr std::array<const char*, 2> kPercentages{"TextPercWidth", "TextPercHeight"};
inline constexpr std::array<const char*, 4> kPrint{"TextPrintWidth", "TextPrintHeight",
                                                   "TextPercWidth", "TextPercHeight"};
inline constexpr std::array<const char*, 7> kScan{
    "TextPrintWidth", "TextPrintHeight", "TextPercWidth", "TextPercHeight",
    "TextFileSizeKB", "TextFileSizeMB",  "TextFileDim"};
inline constexpr std::array<const char*, 10> kAll{
    "TextPrintWidth", "TextPrintHeight", "TextPercWidth",    "TextPercHeight", "TextFileSizeKB",
    "TextFileSizeMB", "TextFileDim",     "LabelOrientation", "LabelHeight2",   "LabelWidth2"};
} // namespace stale

inline constexpr std::array<StaleRule, 9> kStaleRules{{
    {"ListImageDepth", stale::kFileSizes, false},
    {"OptionA4", stale::kPercentages, false},
    {"OptionA3", stale::kPercentages, false},
    {"ListPrintRes", stale::kPrint, false},
    {"OptionMm", stale::kScan, true},
    {"OptionInches", stale::kScan, true},
    {"ListScannerRes", stale::kScan, true},
    // Only a mouse click into an entry box blanks; typing blanks nothing.
    {"TextWidthz", stale::kAll, true},
    {"TextHeightz", stale::kAll, true},
}};

} // namespace quorbit
