/*
 * Builds a cursor from a picture, scaling the active point to device pixels on X11 alone.
 */
#include "ui/platform/PictureCursor.h"

namespace quorbit {

QCursor PictureCursor(const QPixmap& picture, QPoint hotSpot, WindowSystem system) {
    if (system == WindowSystem::X11) {
        const qreal ratio = picture.devicePixelRatio();
        // At a ratio of 2, a point of (3, 5) becomes (6, 10).
        hotSpot = QPoint(qRound(hotSpot.x() * ratio), qRound(hotSpot.y() * ratio));
    }
    return QCursor(picture, hotSpot.x(), hotSpot.y());
}

} // namespace quorbit
