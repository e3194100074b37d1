#include "resources/Artwork.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QtMath>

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

QString ResourcePath(Artwork which, double scale) {
    RegisterArtwork();
    return QStringLiteral(":/quorbit/") + ArtworkFileName(which, scale);
}

// Read as PNG by name: left to find the format itself, Qt loads every image
// plugin (gif, ico, jpeg) to ask it first.
QImage ReadPng(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The drawing to start from for a ratio: the one made for it, else the
// smallest larger one, else the largest.
double SourceScale(Artwork which, qreal devicePixelRatio) {
    const auto scales = ArtworkScales(which);
    for (const double scale : scales) {
        if (qFuzzyCompare(scale, devicePixelRatio) || scale > devicePixelRatio) {
            return scale;
        }
    }
    return scales.back();
}

} // namespace

QString ArtworkPath(Artwork which) {
    return ResourcePath(which, 1.0);
}

QString ArtworkPathAt(Artwork which, double scale) {
    for (const double drawn : ArtworkScales(which)) {
        if (qFuzzyCompare(drawn, scale)) {
            return ResourcePath(which, drawn);
        }
    }
    return {};
}

QString ArtworkPath2x(Artwork which) {
    return ArtworkPathAt(which, 2.0);
}

QPixmap ArtworkPixmap(Artwork which, qreal devicePixelRatio) {
    const double source = SourceScale(which, devicePixelRatio);
    // In a format Qt paints and scales directly: the PNGs are stored with a
    // colour table where that makes them smaller.
    QImage image =
        ReadPng(ResourcePath(which, source)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!qFuzzyCompare(source, devicePixelRatio)) {
        // The pixel size the 1x drawing covers at this ratio.
        const QSize logical = image.size() / source;
        image = image.scaled(qRound(logical.width() * devicePixelRatio),
                             qRound(logical.height() * devicePixelRatio), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    }
    image.setDevicePixelRatio(devicePixelRatio);
    return QPixmap::fromImage(std::move(image));
}

const QPixmap& ArtworkPicture::ForRatio(qreal devicePixelRatio) {
    if (pixmap_.isNull() || !qFuzzyCompare(ratio_, devicePixelRatio)) {
        ratio_ = devicePixelRatio;
        pixmap_ = ArtworkPixmap(which_, devicePixelRatio);
    }
    return pixmap_;
}

QIcon WindowIcon() {
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(ReadPng(ArtworkPath(Artwork::WindowIcon))));
    // The 2x drawing, where a QIcon made from the file would add it too.
    const QString path2x = ArtworkPath2x(Artwork::WindowIcon);
    if (qApp != nullptr && qApp->devicePixelRatio() > 1 && !path2x.isEmpty()) {
        QPixmap pixmap = QPixmap::fromImage(ReadPng(path2x));
        pixmap.setDevicePixelRatio(2);
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace quorbit
