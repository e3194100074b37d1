#include "resources/Artwork.h"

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

QString ArtworkPath(Artwork which) {
    RegisterArtwork();
    switch (which) {
    case Artwork::WindowIcon:
        return QStringLiteral(":/quorbit/icon.png");
    case Artwork::CursorYouAreHere:
        return QStringLiteral(":/quorbit/cursor-you-are-here.png");
    case Artwork::CursorClick:
        return QStringLiteral(":/quorbit/cursor-click.png");
    case Artwork::HelpGeneral:
        return QStringLiteral(":/quorbit/help-general.png");
    case Artwork::HelpScanArea:
        return QStringLiteral(":/quorbit/help-scan-area.png");
    case Artwork::HelpQuality:
        return QStringLiteral(":/quorbit/help-quality.png");
    case Artwork::HelpFile:
        return QStringLiteral(":/quorbit/help-file.png");
    case Artwork::HelpPrint:
        return QStringLiteral(":/quorbit/help-print.png");
    case Artwork::AboutBanner:
        return QStringLiteral(":/quorbit/about.png");
    }
    return {};
}

QString ArtworkPath2x(Artwork which) {
    switch (which) {
    case Artwork::WindowIcon:
    case Artwork::CursorYouAreHere:
    case Artwork::CursorClick: {
        QString path = ArtworkPath(which);
        path.chop(int(qstrlen(".png")));
        return path + QStringLiteral("@2x.png");
    }
    default:
        return {};
    }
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

QIcon WindowIcon() {
    return QIcon(ArtworkPath(Artwork::WindowIcon));
}

} // namespace quorbit
