#pragma once
// What the help pages and the About window share with the main window: its
// public members PixelScale, LeftWin and TopWin, and the platform services.

#include <cstdint>

namespace quorbit {

class Platform;

struct HelpContext {
    const std::int16_t& pixelScale; // twips per screen pixel, set at start-up
    std::int32_t& leftWin;          // where the next help page opens, in twips
    std::int32_t& topWin;
    Platform& platform;
};

} // namespace quorbit
