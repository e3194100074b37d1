/*
 * Implements the twips and pixel conversions with the NumberText rounding helpers, so that results
 * are whole numbers and out-of-range input falls back to defaults.
 */
#include "ui/platform/ScreenScale.h"

#include "calc/NumberText.h"

namespace quorbit {

ScreenScale ScreenScaleFromDpi(int logicalDpi) {
    const std::optional<std::int16_t> dpi = RoundEven16(logicalDpi);
    if (!dpi || *dpi <= 0) {
        // Empty braces give the struct's defaults, 96 dpi and 15 twips per pixel.
        return {};
    }
    // 120 dpi gives 1440.0 / 120 = 12; 3000 dpi gives 0.48, which rounds to 0 and is refused
    // below.
    const std::optional<std::int16_t> scale = RoundEven16(1440.0 / *dpi);
    if (!scale || *scale <= 0) {
        return {};
    }
    return {*dpi, *scale};
}

int PixelsFromTwips(double twips, int pixelScale) {
    // Window positions and sizes stay far inside 32 bits; 0 only guards NaN.
    return RoundEven32(twips / pixelScale).value_or(0);
}

double TwipsFromPixels(double pixels, int pixelScale) {
    return pixels * pixelScale;
}

std::int32_t CentredEdgeTwips(double screenTwips, double windowTwips) {
    // A 28800-twip screen and a 14400-twip window give 14400 / 2 = 7200.
    return Quotient32(RoundEven32(screenTwips - windowTwips).value_or(0), 2);
}

QRect PixelRectFromTwips(int left, int top, int width, int height, int pixelScale) {
    return {PixelsFromTwips(left, pixelScale), PixelsFromTwips(top, pixelScale),
            PixelsFromTwips(width, pixelScale), PixelsFromTwips(height, pixelScale)};
}

} // namespace quorbit
