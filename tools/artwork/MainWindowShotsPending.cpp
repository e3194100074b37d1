// Used while the generator is built without the main window: keeps a marked
// space of the expected size on each page.

#include "tools/artwork/MainWindowShots.h"

namespace quorbit::art {

MainWindowShots TakeMainWindowShots(double /*scale*/) {
    MainWindowShots shots;
    shots.pages[0] = {{},
                      QStringLiteral("the Units frame and the Scan Area width and height boxes"),
                      QSize(220, 120)};
    shots.pages[1] = {
        {}, QStringLiteral("the scan resolution and image depth lists"), QSize(80, 180)};
    shots.pages[2] = {{}, QStringLiteral("the file size, KB, MB and pixel boxes"), QSize(120, 110)};
    shots.pages[3] = {
        {},
        QStringLiteral("the minimum print resolution list and the maximum print size boxes"),
        QSize(225, 195)};
    return shots;
}

} // namespace quorbit::art
