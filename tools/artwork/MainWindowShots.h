#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace quorbit::art {

// A picture of one part of the main window for a help page.
struct Shot {
    QImage image;        // null when the main window is not built in
    QString description; // what the picture shows
    QSize size;          // its size, or the space to keep for it
};

// Pictures for the Scan Area, Quality, File and Print pages, in that order,
// taken from the real main window filled with sample entries.
struct MainWindowShots {
    Shot pages[4];
};

MainWindowShots TakeMainWindowShots();

} // namespace quorbit::art
