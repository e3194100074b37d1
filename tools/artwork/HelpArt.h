#pragma once

#include <QImage>
#include <QString>

namespace quorbit::art {

// Where the tabs are drawn on every help picture: 75 pixels wide, from pixel
// row 2 to row 22, in the order General, Scan Area, Quality, File, Print. The
// help pages lay their invisible tab spots over these.
inline constexpr int kTabLeft[5] = {13, 109, 205, 301, 397};
inline constexpr int kTabWidth = 75;
inline constexpr int kTabTop = 2;
inline constexpr int kTabBottom = 22; // inclusive

inline constexpr int kHelpWidth = 485;
inline constexpr int kHelpHeight = 330;

struct HelpArtPage {
    int tab = 0;         // the page's own tab, 0 = General ... 4 = Print
    QString html;        // the page's text
    QImage shot;         // the part of the main window the page explains; may be null
    QString shotAlt;     // what the picture shows, drawn in its place while there is none
    QSize shotSize;      // the size of that stand-in
    int textPixels = 12; // the body text's size
};

// Draws one help picture. `fits` becomes false when the text runs past the
// bottom of the picture, so the generator can refuse to write clipped pages.
QImage DrawHelpPage(const HelpArtPage& page, bool* fits);

} // namespace quorbit::art
