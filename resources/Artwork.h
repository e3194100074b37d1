#pragma once
// The program's compiled-in pictures: the window icon shared by every window,
// the two tab-spot cursors, the five help-page pictures and the About banner.
// They are made by tools/artwork and stored here as PNG files.

#include <QIcon>
#include <QString>

namespace quorbit {

enum class Artwork {
    WindowIcon,       // 32 x 32, 16 colours
    CursorYouAreHere, // 32 x 32, shown over a help page's own tab
    CursorClick,      // 32 x 32, shown over the tabs that lead elsewhere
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

// The window icon of every window of the program.
QIcon WindowIcon();

} // namespace quorbit
