#pragma once
// What the help windows share with the main window: PixelScale, the twips
// per screen pixel the help pages and the About window size themselves by,
// and the shared position LeftWin/TopWin, where the next help page opens
// (its outer top-left corner, in twips). HelpWindows holds the one instance
// for the whole run: the main window sets it at start-up, each page reads it
// as it opens and stores its own corner when it is left or closed.

#include <QPointF>
#include <cstdint>

namespace quorbit {

class HelpPlacement {
  public:
    HelpPlacement() = default;
    HelpPlacement(std::int16_t pixelScale, std::int32_t leftWin, std::int32_t topWin)
        : pixelScale_(pixelScale), leftWin_(leftWin), topWin_(topWin) {}

    std::int16_t PixelScale() const { return pixelScale_; }
    std::int32_t LeftWin() const { return leftWin_; }
    std::int32_t TopWin() const { return topWin_; }

    void SetPixelScale(std::int16_t pixelScale) { pixelScale_ = pixelScale; }

    // Stores a window's outer top-left corner as the shared position, each
    // coordinate rounded to whole twips (ties to even); one beyond 32 bits
    // leaves its member as it was.
    void StorePosition(QPointF cornerTwips);

  private:
    std::int16_t pixelScale_ = 0;
    std::int32_t leftWin_ = 0;
    std::int32_t topWin_ = 0;
};

} // namespace quorbit
