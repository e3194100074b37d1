#include "resources/Artwork.h"

#include <QGuiApplication>
#include <QImageReader>

#include <array>

// Registers quorbit.qrc. A resource compiled into a static library has no
// caller, so the linker would drop it without this explicit reference.
static void RegisterArtwork() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(quorbit);
        return true;
    }();
    (void)registered;
}

namespace quorbit {

namespace {

struct ArtworkFile {
    const char* name; // in ":/quorbit/", without ".png"
    bool drawnAt2x;   // a "name@2x.png" drawing exists too
};

// In the order of the Artwork enumeration.
constexpr std::array<ArtworkFile, 9> kArtworkFiles{{
    {"icon", true},
    {"cursor-you-are-here", true},
    {"cursor-click", true},
    {"help-general", false},
    {"help-scan-area", false},
    {"help-quality", false},
    {"help-file", false},
    {"help-print", false},
    {"about", false},
}};

static_assert(kArtworkFiles.size() == std::size_t(Artwork::AboutBanner) + 1);

QString ResourcePath(const char* name, const char* suffix) {
    RegisterArtwork();
    return QStringLiteral(":/quorbit/%1%2.png").arg(QLatin1String(name), QLatin1String(suffix));
}

} // namespace

QString ArtworkPath(Artwork which) {
    return ResourcePath(kArtworkFiles[std::size_t(which)].name, "");
}

QString ArtworkPath2x(Artwork which) {
    const ArtworkFile& file = kArtworkFiles[std::size_t(which)];
    return file.drawnAt2x ? ResourcePath(file.name, "@2x") : QString();
}

QPixmap ArtworkPixmap(Artwork which, qreal devicePixelRatio) {
    const QString path2x = ArtworkPath2x(which);
    if (devicePixelRatio > 1 && !path2x.isEmpty()) {
        QPixmap pixmap(path2x);
        pixmap.setDevicePixelRatio(2);
        return pixmap;
    }
    return QPixmap(ArtworkPath(which));
}

QCursor ArtworkCursor(Artwork which, QPoint hotSpot, qreal devicePixelRatio,
                      const QString& platformName) {
    const QPixmap pixmap = ArtworkPixmap(which, devicePixelRatio);
    if (platformName == QLatin1String("xcb")) {
        hotSpot *= pixmap.devicePixelRatio();
    }
    return QCursor(pixmap, hotSpot.x(), hotSpot.y());
}

namespace {

// Read as PNG by name: left to find the format itself, Qt loads every image
// plugin (gif, ico, jpeg) to ask it first.
QPixmap PngPixmap(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace

QIcon WindowIcon() {
    QIcon icon;
    icon.addPixmap(PngPixmap(ArtworkPath(Artwork::WindowIcon)));
    // The 2x drawing, where a QIcon made from the file would add it too.
    const QString path2x = ArtworkPath2x(Artwork::WindowIcon);
    if (qApp != nullptr && qApp->devicePixelRatio() > 1 && !path2x.isEmpty()) {
        QPixmap pixmap = PngPixmap(path2x);
        pixmap.setDevicePixelRatio(2);
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace quorbit
