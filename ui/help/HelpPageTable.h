#pragma once
// The five help pages as data: one page class serves them all.

#include "resources/Artwork.h"

#include <QRect>
#include <QRgb>
#include <array>

namespace quorbit {

inline constexpr int kHelpPageCount = 5;

// The pages, in the order of their tabs: a page's index is its own tab's.
enum HelpPageIndex { kGeneral = 0, kScanArea = 1, kQuality = 2, kFile = 3, kPrint = 4 };

struct HelpPageInfo {
    const char* objectName; // FormHelp, FormHelp3 ... FormHelp6
    const char* title;
    QRgb background;
    Artwork picture;
    // The objectNames of the page's tab spots, General ... Print. The spot in
    // column c leads to page c; the one in the page's own column does nothing.
    std::array<const char*, kHelpPageCount> spots;
};

extern const std::array<HelpPageInfo, kHelpPageCount> kHelpPages;

// The tabs' names as the pictures show them, General ... Print.
inline constexpr std::array<const char*, kHelpPageCount> kTabNames{"General", "Scan Area",
                                                                   "Quality", "File", "Print"};

// Where the tab spots sit on every page, in client-area pixels, General ... Print.
inline constexpr std::array<QRect, kHelpPageCount> kTabSpotRects{
    QRect(13, 3, 75, 22), QRect(109, 3, 75, 22), QRect(205, 3, 75, 22), QRect(300, 3, 75, 22),
    QRect(396, 3, 75, 22)};

// Outer size of a help page (and of the About window), in units of PixelScale twips.
inline constexpr int kPageWidthPixels = 490;
inline constexpr int kPageHeightPixels = 350;

} // namespace quorbit
