#pragma once

#include <QImage>

namespace quorbit::art {

// The help pages' tab cursors: 32 x 32, transparent around a yellow label.
// The label of You Are Here nearly fills the square and reads You / Are /
// Here on three lines; the label of Click is a band across the middle.
QImage DrawYouAreHereCursor();
QImage DrawClickCursor();

} // namespace quorbit::art
