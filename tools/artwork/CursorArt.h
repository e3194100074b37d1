#pragma once

#include <QImage>

namespace quorbit::art {

// The help pages' tab cursors: 32 x 32, transparent around a yellow label.
// The label of You Are Here nearly fills the square and reads You / Are /
// Here on three lines; the label of Click is a band across the middle.
// A scale above 1 draws the same cursor on that many times the pixels
// (outlines and text drawn at that size, not enlarged), for screens of that
// device pixel ratio: 40 x 40 at 1.25, 64 x 64 at 2.
QImage DrawYouAreHereCursor(double scale = 1);
QImage DrawClickCursor(double scale = 1);

} // namespace quorbit::art
