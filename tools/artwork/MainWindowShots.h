#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace quorbit::art {

// A picture of one part of the main window for a help page.
struct Shot {
    QImage image;        // null when the main window is not built in
    QString description; // what the picture shows
    QSize size;          // its logical size, or the space to keep for it
};

// Pictures for the Scan Area, Quality, File and Print pages, in that order,
// taken from the real main window filled with sample entries.
struct MainWindowShots {
    Shot pages[4];
};

// At a scale above 1 the window is drawn on that many times the pixels, as on
// a screen of that device pixel ratio, not photographed at 1x and enlarged.
MainWindowShots TakeMainWindowShots(double scale);

} // namespace quorbit::art
