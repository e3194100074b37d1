#pragma once

#include <QImage>

namespace quorbit::art {

// The About window's banner, 484 x 318 on the window's own background colour:
// the name in large italic letters, a drawing, two lines of contact details
// and a tagline.
QImage DrawAboutBanner();

} // namespace quorbit::art
