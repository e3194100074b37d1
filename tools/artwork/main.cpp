// Draws the program's artwork and writes it as PNG files into resources/ (or
// the folder given as the first argument). Run by hand after changing a
// picture, a help text or the main window, then commit the PNG files.

#include "tools/artwork/AboutArt.h"
#include "tools/artwork/CursorArt.h"
#include "tools/artwork/HelpArt.h"
#include "tools/artwork/HelpTexts.h"
#include "tools/artwork/IconArt.h"
#include "tools/artwork/MainWindowShots.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTextStream>

namespace {

bool Save(const QImage& image, const QDir& dir, const char* name) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    if (!image.save(path, "PNG")) {
        QTextStream(stderr) << "cannot write " << path << "\n";
        return false;
    }
    QTextStream(stdout) << "wrote " << path << " (" << image.width() << " x " << image.height()
                        << ")\n";
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1])
                            : QStringLiteral(QUORBIT_RESOURCES_DIR));

    using namespace quorbit::art;
    // The "@2x" forms are found by that name for screens of device pixel ratio 2.
    bool ok = Save(DrawWindowIcon(), out, "icon.png") &&
              Save(DrawWindowIcon(2), out, "icon@2x.png") &&
              Save(DrawYouAreHereCursor(), out, "cursor-you-are-here.png") &&
              Save(DrawYouAreHereCursor(2), out, "cursor-you-are-here@2x.png") &&
              Save(DrawClickCursor(), out, "cursor-click.png") &&
              Save(DrawClickCursor(2), out, "cursor-click@2x.png") &&
              Save(DrawAboutBanner(), out, "about.png");

    const char* const names[5] = {"help-general.png", "help-scan-area.png", "help-quality.png",
                                  "help-file.png", "help-print.png"};
    const MainWindowShots shots = TakeMainWindowShots();
    for (int page = 0; page < 5 && ok; ++page) {
        HelpArtPage art;
        art.tab = page;
        art.html = HelpText(page);
        // General has the most to say and no picture; the others have room to spare.
        art.textPixels = page == 0 ? 12 : 13;
        if (page > 0) {
            const Shot& shot = shots.pages[page - 1];
            art.shot = shot.image;
            art.shotAlt = shot.description;
            art.shotSize = shot.size;
        }
        int textBottom = 0;
        const QImage image = DrawHelpPage(art, &textBottom);
        QTextStream(stdout) << names[page] << ": text ends at row " << textBottom << " of "
                            << kTextFoot << "\n";
        if (textBottom > kTextFoot) {
            QTextStream(stderr) << names[page] << ": the text runs past the foot of the page\n";
            ok = false;
        }
        ok = ok && Save(image, out, names[page]);
    }
    return ok ? 0 : 1;
}
