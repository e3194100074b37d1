#pragma once

#include <QImage>

namespace quorbit::art {

// The help pages' tab cursors: 32 x 32, transparent around a yellow label.
// The label of You Are Here nearly fills the square and reads You / Are /
// Here on three lines; the label of Click is a band across the middle.
// A scale of 2 draws the same cursor on 64 x 64 pixels (outlines and text
// drawn at that size, not enlarged) for screens of device pixel ratio 2.
QImage DrawYouAreHereCursor(int scale = 1);
QImage DrawClickCursor(int scale = 1);

} // namespace quorbit::art
