// Draws the program's artwork and writes it as PNG files into resources/ (or
// the folder given as the first argument), every picture at each scale that
// resources/ArtworkFiles lists. Run by hand after changing a picture, a help
// text or the main window, then commit the PNG files. A file whose pixels
// have not changed is left as it is; the files written are then squeezed
// losslessly with optipng where it is installed.

#include "resources/ArtworkFiles.h"
#include "tools/artwork/AboutArt.h"
#include "tools/artwork/CursorArt.h"
#include "tools/artwork/HelpArt.h"
#include "tools/artwork/IconArt.h"
#include "tools/artwork/MainWindowShots.h"
#include "ui/help/HelpTexts.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

#include <map>

namespace {

using namespace quorbit;
using namespace quorbit::art;

QTextStream& Out() {
    static QTextStream out(stdout);
    return out;
}

QTextStream& Err() {
    static QTextStream err(stderr);
    return err;
}

// The main window's pictures, photographed once for each scale.
const MainWindowShots& ShotsAt(double scale) {
    static std::map<double, MainWindowShots> taken;
    auto found = taken.find(scale);
    if (found == taken.end()) {
        found = taken.emplace(scale, TakeMainWindowShots(scale)).first;
    }
    return found->second;
}

// Draws one help page; a null image if its text runs past the foot of the page.
QImage DrawHelp(int page, double scale) {
    HelpArtPage art;
    art.tab = page;
    art.html = HelpHtml(page);
    // General has the most to say and no picture; the others have room to spare.
    art.textPixels = page == 0 ? 12 : 13;
    if (page > 0) {
        const Shot& shot = ShotsAt(scale).pages[page - 1];
        art.shot = shot.image;
        art.shotAlt = shot.description;
        art.shotSize = shot.size;
    }
    int textBottom = 0;
    QImage image = DrawHelpPage(art, scale, &textBottom);
    if (scale == 1.0) {
        Out() << "help page " << page << ": text ends at row " << textBottom << " of " << kTextFoot
              << "\n";
    }
    if (textBottom > kTextFoot) {
        Err() << "help page " << page << ": the text runs past the foot of the page\n";
        return {};
    }
    return image;
}

QImage Draw(Artwork which, double scale) {
    switch (which) {
    case Artwork::WindowIcon:
        return DrawWindowIcon(int(scale));
    case Artwork::CursorYouAreHere:
        return DrawYouAreHereCursor(scale);
    case Artwork::CursorClick:
        return DrawClickCursor(scale);
    case Artwork::AboutBanner:
        return DrawAboutBanner(scale);
    default:
        return DrawHelp(int(which) - int(Artwork::HelpGeneral), scale);
    }
}

bool SamePixels(const QImage& a, const QImage& b) {
    return a.size() == b.size() &&
           a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

// Writes the picture unless the file already holds exactly these pixels.
// Returns false on failure; adds the path to `written` when it wrote it.
bool Save(const QImage& image, const QString& path, QStringList& written) {
    if (SamePixels(QImage(path), image)) {
        Out() << "unchanged " << path << "\n";
        return true;
    }
    if (!image.save(path, "PNG", 0)) { // 0: the smallest file
        Err() << "cannot write " << path << "\n";
        return false;
    }
    Out() << "wrote " << path << " (" << image.width() << " x " << image.height() << ")\n";
    written << path;
    return true;
}

void Optimise(const QStringList& paths) {
    const QString optipng = QStandardPaths::findExecutable(QStringLiteral("optipng"));
    if (paths.isEmpty()) {
        return;
    }
    if (optipng.isEmpty()) {
        Err() << "optipng not found: the files written are not optimised\n";
        return;
    }
    QProcess::execute(optipng,
                      QStringList{QStringLiteral("-quiet"), QStringLiteral("-o5")} + paths);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1])
                            : QStringLiteral(QUORBIT_RESOURCES_DIR));
    QStringList written;
    for (int i = 0; i < kArtworkCount; ++i) {
        const Artwork which = Artwork(i);
        for (const double scale : ArtworkScales(which)) {
            const QImage image = Draw(which, scale);
            if (image.isNull() ||
                !Save(image, out.filePath(ArtworkFileName(which, scale)), written)) {
                return 1;
            }
        }
    }
    Optimise(written);
    return 0;
}
