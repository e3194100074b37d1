#pragma once
// The program's compiled-in pictures: the window icon shared by every window,
// the two tab-spot cursors, the five help-page pictures and the About banner.
// They are made by tools/artwork and stored here as PNG files. The icon and the
// cursors also come drawn at twice the size, as "name@2x.png", for screens of
// device pixel ratio 2; the other pictures are shown pixel-doubled there.

#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QPoint>
#include <QString>

namespace quorbit {

enum class Artwork {
    WindowIcon,       // 32 x 32, 16 colours (and 64 x 64 at 2x)
    CursorYouAreHere, // 32 x 32, shown over a help page's own tab (and 64 x 64 at 2x)
    CursorClick,      // 32 x 32, shown over the tabs that lead elsewhere (and 64 x 64 at 2x)
    HelpGeneral,      // 485 x 330 each
    HelpScanArea,
    HelpQuality,
    HelpFile,
    HelpPrint,
    AboutBanner, // 484 x 318
};

// The resource path of a picture (":/quorbit/..."). The pictures live in a
// static library, so this also registers them with Qt on first use; load them
// through this function, not through a literal path.
QString ArtworkPath(Artwork which);

// The resource path of the picture drawn at twice the size ("...@2x.png"), or
// an empty string for the pictures that have none.
QString ArtworkPath2x(Artwork which);

// The picture to show on a screen of the given device pixel ratio: above 1 the
// 2x drawing where there is one, with its device pixel ratio set to 2 so that
// it covers the same logical size as the 1x drawing; otherwise the 1x drawing.
QPixmap ArtworkPixmap(Artwork which, qreal devicePixelRatio);

// A cursor made from a picture, with its active point given in the 1x
// drawing's pixels, for a screen of the given device pixel ratio. Qt's X11
// cursors (platform "xcb") take the active point in the image's own pixels
// rather than in logical ones as the other platforms do, so there it is scaled.
QCursor ArtworkCursor(Artwork which, QPoint hotSpot, qreal devicePixelRatio,
                      const QString& platformName = QGuiApplication::platformName());

// The window icon of every window of the program. QIcon adds the "@2x" file
// by itself when the program starts on a screen of device pixel ratio 2.
QIcon WindowIcon();

} // namespace quorbit
