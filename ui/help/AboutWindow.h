#pragma once
// The About window FormAbout: the banner under the title "Version 1.04",
// centred on the screen each time it opens. It holds no controls and never
// reads or writes the help pages' shared position.

#include "resources/Artwork.h"

#include <QWidget>
#include <cstdint>

namespace quorbit {

class OuterGeometry;
class Platform;

class AboutWindow : public QWidget {
  public:
    AboutWindow(std::int16_t pixelScale, Platform& platform);

    // The opening steps, before the window is first shown: outer size from
    // PixelScale, then centred on the screen.
    void Form_Load();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::int16_t pixelScale_;
    Platform& platform_;
    OuterGeometry* outer_; // a child of the window
    ArtworkPicture banner_;
};

} // namespace quorbit
