#pragma once
// A cursor made from a picture drawn for the screen's device pixel ratio.

#include "ui/platform/WindowSystem.h"

#include <QCursor>
#include <QPixmap>
#include <QPoint>

namespace quorbit {

// The picture's device pixel ratio sets its logical size; the active point
// is given in logical pixels. Qt's X11 cursors take the active point in the
// picture's own pixels rather than in logical ones as the other window
// systems do, so there it is scaled by the ratio.
QCursor PictureCursor(const QPixmap& picture, QPoint hotSpot,
                      WindowSystem system = CurrentWindowSystem());

} // namespace quorbit
