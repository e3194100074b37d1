#pragma once
// Which picture files exist and at which scales they are drawn. Both the
// program (which loads them) and the artwork generator (which writes them)
// read this one table, so the two cannot disagree about a file.

#include <QString>

#include <span>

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

inline constexpr int kArtworkCount = int(Artwork::AboutBanner) + 1;

// The scales a picture is drawn at, smallest first; 1 is always among them.
// A drawing at scale s has s times the pixels of the 1x one in each direction.
std::span<const double> ArtworkScales(Artwork which);

// The file of the drawing at one of those scales: "help-file.png" at 1,
// "help-file@2x.png" at 2, "cursor-click@1.25x.png" at 1.25.
QString ArtworkFileName(Artwork which, double scale);

} // namespace quorbit
