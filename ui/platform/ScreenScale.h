#pragma once
// Twips and screen pixels. Windows are laid out in twips (1/1440 inch); Qt
// places widgets in logical pixels, PixelScale twips each: 15 at 96 logical
// dots per inch. Every twips/pixels conversion of the program goes through here.

#include <QRect>
#include <cstdint>

namespace quorbit {

struct ScreenScale {
    std::int16_t iLogX = 96;      // logical pixels per inch along the screen's width
    std::int16_t PixelScale = 15; // twips per pixel
};

// iLogX is the dpi narrowed to 16 bits and PixelScale 1440 / iLogX, both
// rounded to nearest with ties to even: 96 -> 15, 120 -> 12, 192 -> 8. A screen
// that reports no usable dpi (0, negative, beyond 16 bits, or so dense that no
// whole twip per pixel remains) counts as 96.
ScreenScale ScreenScaleFromDpi(int logicalDpi);

// Whole pixels from twips, nearest with ties to even.
int PixelsFromTwips(double twips, int pixelScale);

// Twips from pixels (exact: a whole number of twips per pixel).
double TwipsFromPixels(double pixels, int pixelScale);

// A window's left (top) edge that centres it on the screen, in twips: the
// difference of the extents rounded to whole twips with ties to even, then
// halved toward zero (195 -> 97, -15 -> -7).
std::int32_t CentredEdgeTwips(double screenTwips, double windowTwips);

// A rectangle given in twips, each of its four numbers converted on its own.
QRect PixelRectFromTwips(int left, int top, int width, int height, int pixelScale);

} // namespace quorbit
