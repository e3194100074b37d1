#pragma once
// The program's compiled-in pictures: the window icon shared by every window,
// the two tab-spot cursors, the five help-page pictures and the About banner.
// They are made by tools/artwork and stored here as PNG files, each drawn at
// 1x and 2x, the cursors also at 1.25x, 1.5x and 1.75x (see ArtworkFiles.h).
// A screen whose device pixel ratio has no drawing of its own gets the next
// larger drawing smoothly reduced to its ratio, never a smaller one enlarged.

#include "resources/ArtworkFiles.h"

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace quorbit {

// The resource path of a picture's 1x drawing (":/quorbit/..."). The pictures
// live in a static library, so this also registers them with Qt on first use;
// load them through these functions, not through a literal path.
QString ArtworkPath(Artwork which);

// The resource path of the drawing at the given scale, or an empty string
// where the picture is not drawn at that scale.
QString ArtworkPathAt(Artwork which, double scale);

// The same at scale 2 ("...@2x.png").
QString ArtworkPath2x(Artwork which);

// The picture to show on a screen of the given device pixel ratio, with that
// ratio set on it so that it covers the 1x drawing's logical size: the
// drawing made for the ratio where there is one, else the smallest drawing
// larger than the ratio (or the largest of all) smoothly scaled to it.
QPixmap ArtworkPixmap(Artwork which, qreal devicePixelRatio);

// A picture kept ready for the device pixel ratio it was last asked for, for
// a window that draws it on every paint and may move to another screen.
class ArtworkPicture {
  public:
    explicit ArtworkPicture(Artwork which) : which_(which) {}
    const QPixmap& ForRatio(qreal devicePixelRatio);

  private:
    Artwork which_;
    qreal ratio_ = 0;
    QPixmap pixmap_;
};

// The window icon of every window of the program. QIcon adds the "@2x" file
// by itself when the program starts on a screen of device pixel ratio 2.
QIcon WindowIcon();

} // namespace quorbit
