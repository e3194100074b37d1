#pragma once

#include "ui/help/HelpTexts.h"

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
    QImage shot;         // the part of the main window the page explains, drawn at the
                         // page's scale; may be null
    QString shotAlt;     // what the picture shows, drawn in its place while there is none
    QSize shotSize;      // the logical size of the picture or of its stand-in
    int textPixels = 12; // the body text's size
};

// The lowest pixel row the text may reach. The page's client area is its
// 350-pixel outer height less the title bar and borders, so on desktops with
// tall title bars the foot of the picture is cut off: the text stays clear of it.
inline constexpr int kTextFoot = kHelpTextArea.bottom() + 1;

// Draws one help picture at the given scale (2: the same page on twice the
// pixels, for screens of device pixel ratio 2) and gives the logical pixel
// row just below its text, so the generator can refuse to write a page whose
// text runs past kTextFoot.
QImage DrawHelpPage(const HelpArtPage& page, double scale, int* textBottom);

} // namespace quorbit::art
