#pragma once

#include <QImage>

namespace quorbit::art {

// The About window's banner, 484 x 318 on the window's own background colour:
// the name in large italic letters, a drawing, two lines of contact details
// and a tagline. A scale above 1 draws the same design on that many times the
// pixels, for screens of that device pixel ratio.
QImage DrawAboutBanner(double scale = 1);

} // namespace quorbit::art
