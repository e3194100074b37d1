#pragma once

#include <QImage>

namespace quorbit::art {

// The window icon: 32 x 32 pixels in the 16 standard colours, transparent
// around the drawing.
QImage DrawWindowIcon();

} // namespace quorbit::art
