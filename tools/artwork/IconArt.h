#pragma once

#include <QImage>

namespace quorbit::art {

// The window icon: 32 x 32 pixels in the 16 standard colours, transparent
// around the drawing. A scale of 2 draws the same design on 64 x 64 pixels for
// screens of device pixel ratio 2, still in the 16 colours.
QImage DrawWindowIcon(int scale = 1);

} // namespace quorbit::art
