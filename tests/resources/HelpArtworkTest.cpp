// The committed artwork against the windows that show it: the help pictures'
// tabs must lie under the pages' tab spots, in the right colours, so that
// neither can drift from the other. Every picture also comes drawn at 2x (the
// cursors at the fractional desktop scales too), in the same design and not
// enlarged, and the right form is picked for the screen's device pixel ratio.

#include "resources/Artwork.h"
#include "ui/help/HelpPageTable.h"
#include "ui/platform/PictureCursor.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

using namespace quorbit;

class HelpArtworkTest : public QObject {
    Q_OBJECT

  private slots:
    void helpPictureTabsUnderSpots_data();
    void helpPictureTabsUnderSpots();
    void picturesHaveTheirSizes_data();
    void picturesHaveTheirSizes();
    void largerDrawingsAreTheSameDesign_data();
    void largerDrawingsAreTheSameDesign();
    void cursorsAreTransparentAroundAYellowLabel_data();
    void cursorsAreTransparentAroundAYellowLabel();
    void iconHasSixteenColours_data();
    void iconHasSixteenColours();
    void doubleIconIsTheSameDesign();
    void oneTimesIconIsTheWindowIcon();
    void pixmapForDevicePixelRatio_data();
    void pixmapForDevicePixelRatio();
    void cursorHotSpot_data();
    void cursorHotSpot();
};

namespace {

// The pixels alone, whatever device pixel ratio the file name or the
// drawing gave the image.
QImage Argb(const QImage& image) {
    QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    pixels.setDevicePixelRatio(1);
    return pixels;
}

QImage Argb(const QString& path) {
    return Argb(QImage(path));
}

// The pixel size of every picture's 1x drawing.
QSize BaseSize(Artwork which) {
    switch (which) {
    case Artwork::WindowIcon:
    case Artwork::CursorYouAreHere:
    case Artwork::CursorClick:
        return {32, 32};
    case Artwork::AboutBanner:
        return {484, 318};
    default:
        return {485, 330};
    }
}

QSize ScaledSize(Artwork which, double scale) {
    const QSize base = BaseSize(which);
    return {qRound(base.width() * scale), qRound(base.height() * scale)};
}

// The mean difference per colour channel and pixel (0 to 255) of two
// pictures of one size, transparent pixels counted as black.
double MeanDifference(const QImage& a, const QImage& b) {
    const QImage x = Argb(a);
    const QImage y = Argb(b);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = qPremultiply(x.pixel(column, row));
            const QRgb q = qPremultiply(y.pixel(column, row));
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    return sum / (4.0 * x.width() * x.height());
}

// The share of two-by-two blocks whose four pixels are not all alike: none in
// a picture enlarged pixel by pixel from one of half the size.
double UnevenBlocks(const QImage& image) {
    const QImage x = Argb(image);
    int uneven = 0;
    for (int y = 0; y + 1 < x.height(); y += 2) {
        for (int column = 0; column + 1 < x.width(); column += 2) {
            const QRgb p = x.pixel(column, y);
            if (x.pixel(column + 1, y) != p || x.pixel(column, y + 1) != p ||
                x.pixel(column + 1, y + 1) != p) {
                ++uneven;
            }
        }
    }
    const int blocks = (x.width() / 2) * (x.height() / 2);
    return double(uneven) / blocks;
}

} // namespace

void HelpArtworkTest::helpPictureTabsUnderSpots_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("scale");
    for (int scale : {1, 2}) {
        for (int page = 0; page < kHelpPageCount; ++page) {
            QTest::addRow("%s %dx", kHelpPages[page].objectName, scale) << page << scale;
        }
    }
}

// Samples each spot near the top and bottom of the tab (clear of its name and
// of the rounded corners): red under the page's own spot, dark blue under the
// others. In the 2x drawing both pixels of each doubled one are sampled.
void HelpArtworkTest::helpPictureTabsUnderSpots() {
    QFETCH(int, page);
    QFETCH(int, scale);
    const QImage picture(ArtworkPathAt(kHelpPages[page].picture, scale));
    QCOMPARE(picture.size(), QSize(485, 330) * scale);
    const auto colourAt = [&](int x, int y, int offset) {
        return picture.pixelColor(x * scale + offset, y * scale + offset);
    };
    const QColor red(184, 0, 24);
    const QColor blue(40, 0, 160);
    for (int column = 0; column < kHelpPageCount; ++column) {
        const QRect spot = kTabSpotRects[column];
        const QColor expected = column == page ? red : blue;
        for (int x : {spot.left() + 6, spot.center().x(), spot.right() - 6}) {
            for (int y : {spot.top() + 2, 20}) {
                for (int offset = 0; offset < scale; ++offset) {
                    QVERIFY2(colourAt(x, y, offset) == expected,
                             qPrintable(QStringLiteral("%1 at %2,%3 is %4")
                                            .arg(kHelpPages[page].spots[column])
                                            .arg(x)
                                            .arg(y)
                                            .arg(colourAt(x, y, offset).name())));
                }
            }
        }
    }
    // Between the tabs the page's own paper shows.
    QCOMPARE(colourAt(98, 12, 0), QColor(255, 240, 216));
}

// Every file the table lists is compiled in, at its scale's size; every
// picture has a 2x drawing.
void HelpArtworkTest::picturesHaveTheirSizes_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    for (int i = 0; i < kArtworkCount; ++i) {
        const Artwork which = Artwork(i);
        for (const double scale : ArtworkScales(which)) {
            QTest::newRow(qPrintable(ArtworkFileName(which, scale)))
                << ArtworkPathAt(which, scale) << ScaledSize(which, scale);
        }
        QTest::newRow(qPrintable(ArtworkFileName(which, 1) + QStringLiteral(" has 2x")))
            << ArtworkPath2x(which) << ScaledSize(which, 2);
    }
}

void HelpArtworkTest::picturesHaveTheirSizes() {
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QCOMPARE(QImage(path).size(), size);
}

void HelpArtworkTest::largerDrawingsAreTheSameDesign_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<double>("scale");
    for (int i = 0; i < kArtworkCount; ++i) {
        for (const double scale : ArtworkScales(Artwork(i))) {
            if (scale > 1) {
                QTest::newRow(qPrintable(ArtworkFileName(Artwork(i), scale))) << i << scale;
            }
        }
    }
}

// A larger drawing, smoothly reduced to the 1x size, must be clearly closer
// to the 1x drawing than that drawing moved by a single pixel is (text drawn
// at each size differs a little at its edges; a different page, a moved tab
// or a drifted outline differs more), and the 2x one must be drawn at that
// size rather than enlarged from the 1x one pixel by pixel.
void HelpArtworkTest::largerDrawingsAreTheSameDesign() {
    QFETCH(int, which);
    QFETCH(double, scale);
    const QImage single = Argb(ArtworkPath(Artwork(which)));
    const QImage larger = Argb(ArtworkPathAt(Artwork(which), scale));
    const QImage reduced =
        larger.scaled(single.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double difference = MeanDifference(reduced, single);
    double shifted = 1e9;
    for (const QPoint by : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
        QImage moved(single.size(), single.format());
        moved.fill(Qt::transparent);
        QPainter(&moved).drawImage(by, single);
        shifted = std::min(shifted, MeanDifference(reduced, moved));
    }
    QVERIFY2(difference < 0.7 * shifted,
             qPrintable(QStringLiteral("%1, moved by a pixel %2").arg(difference).arg(shifted)));
    if (scale == 2) {
        const double uneven = UnevenBlocks(larger);
        QVERIFY2(uneven > 0.02, qPrintable(QString::number(uneven)));
    }
}

// Points in the 1x drawing's pixels; the 2x drawing has them at twice the
// coordinates (both pixels of the doubled one).
// Points in the 1x drawing's pixels, taken at the pixel the scale puts them
// on (and in the 2x drawing at both pixels of the doubled one).
void HelpArtworkTest::cursorsAreTransparentAroundAYellowLabel_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<QPoint>("label");
    // You Are Here nearly fills the square; Click is a band across the middle.
    for (const double scale : ArtworkScales(Artwork::CursorClick)) {
        QTest::addRow("you are here %gx", scale) << ArtworkPathAt(Artwork::CursorYouAreHere, scale)
                                                 << scale << QPoint(0, 0) << QPoint(3, 28);
        QTest::addRow("click %gx", scale) << ArtworkPathAt(Artwork::CursorClick, scale) << scale
                                          << QPoint(16, 3) << QPoint(3, 19);
    }
}

void HelpArtworkTest::cursorsAreTransparentAroundAYellowLabel() {
    QFETCH(QString, path);
    QFETCH(double, scale);
    QFETCH(QPoint, corner);
    QFETCH(QPoint, label);
    const QImage cursor = Argb(path);
    QCOMPARE(cursor.size(), QSize(32, 32) * scale);
    const int last = int(scale) - 1;
    for (const QPoint offset : {QPoint(0, 0), QPoint(last, last)}) {
        QCOMPARE(cursor.pixelColor(corner * scale + offset).alpha(), 0);
        const QColor yellow = cursor.pixelColor(label * scale + offset);
        QCOMPARE(yellow.alpha(), 255);
        QVERIFY(yellow.red() > 200 && yellow.green() > 200 && yellow.blue() < 60);
    }
}

void HelpArtworkTest::iconHasSixteenColours_data() {
    QTest::addColumn<QString>("path");
    QTest::addRow("1x") << ArtworkPath(Artwork::WindowIcon);
    QTest::addRow("2x") << ArtworkPath2x(Artwork::WindowIcon);
}

void HelpArtworkTest::iconHasSixteenColours() {
    QFETCH(QString, path);
    const QImage icon = Argb(path);
    QSet<QRgb> opaque;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb pixel = icon.pixel(x, y);
            if (qAlpha(pixel) != 0) {
                QCOMPARE(qAlpha(pixel), 255);
                opaque.insert(pixel);
            }
        }
    }
    QVERIFY(opaque.size() <= 16);
    // Transparent around the drawing.
    QCOMPARE(qAlpha(icon.pixel(icon.width() - 1, icon.height() - 1)), 0);
}

// Each pixel of the 1x icon covers two by two pixels of the 2x one, all in its
// colour, except along the diamond's slanting edges, which the 2x drawing
// draws finer. A drawing drifted by a single pixel fails along every line.
void HelpArtworkTest::doubleIconIsTheSameDesign() {
    const QImage single = Argb(ArtworkPath(Artwork::WindowIcon));
    const QImage twice = Argb(ArtworkPath2x(Artwork::WindowIcon));
    int differing = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb pixel = single.pixel(x, y);
            if (twice.pixel(2 * x, 2 * y) != pixel || twice.pixel(2 * x + 1, 2 * y) != pixel ||
                twice.pixel(2 * x, 2 * y + 1) != pixel ||
                twice.pixel(2 * x + 1, 2 * y + 1) != pixel) {
                ++differing;
            }
        }
    }
    QVERIFY2(differing < 120, qPrintable(QString::number(differing)));
}

// On a screen of device pixel ratio 1 the window icon is the 32 x 32 drawing
// as it is, not the 2x one made smaller.
void HelpArtworkTest::oneTimesIconIsTheWindowIcon() {
    QCOMPARE(
        WindowIcon().pixmap(QSize(32, 32), 1.0).toImage().convertToFormat(QImage::Format_ARGB32),
        Argb(ArtworkPath(Artwork::WindowIcon)));
}

// Which drawing a screen's device pixel ratio gets: the one made for the
// ratio as it is, else the smallest larger one smoothly reduced to it (never
// a smaller one enlarged), above 2 the 2x one smoothly enlarged.
void HelpArtworkTest::pixmapForDevicePixelRatio_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<double>("source");
    const auto row = [](Artwork which, qreal ratio, double source) {
        const QString name = QFileInfo(ArtworkPath(which)).baseName();
        QTest::addRow("%s at %g", qPrintable(name), ratio) << int(which) << ratio << source;
    };
    for (Artwork which : {Artwork::WindowIcon, Artwork::HelpScanArea, Artwork::AboutBanner}) {
        row(which, 1.0, 1.0);
        row(which, 1.25, 2.0);
        row(which, 1.5, 2.0);
        row(which, 1.75, 2.0);
        row(which, 2.0, 2.0);
        row(which, 3.0, 2.0);
    }
    for (Artwork which : {Artwork::CursorYouAreHere, Artwork::CursorClick}) {
        for (const double scale : {1.0, 1.25, 1.5, 1.75, 2.0}) {
            row(which, scale, scale);
        }
        row(which, 1.1, 1.25);
        row(which, 2.5, 2.0);
    }
}

void HelpArtworkTest::pixmapForDevicePixelRatio() {
    QFETCH(int, which);
    QFETCH(qreal, ratio);
    QFETCH(double, source);
    const QPixmap pixmap = ArtworkPixmap(Artwork(which), ratio);
    const QSize size = ScaledSize(Artwork(which), ratio);
    QCOMPARE(pixmap.size(), size);
    QCOMPARE(pixmap.devicePixelRatio(), ratio);
    // Whichever drawing it is, it covers the 1x drawing's logical size.
    QCOMPARE(pixmap.deviceIndependentSize().toSize(), BaseSize(Artwork(which)));
    const QImage drawing = QImage(ArtworkPathAt(Artwork(which), source))
                               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(Argb(pixmap.toImage()),
             Argb(drawing.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

// The active point is given in the 1x drawing's pixels; X11 takes it in the
// image's own pixels, the other platforms in logical ones.
// The cursor is 32 logical pixels at every ratio, its image that many device
// pixels (40 at 1.25, not the 64 of the 2x drawing).
void HelpArtworkTest::cursorHotSpot_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPoint>("hotSpot");
    QTest::addColumn<QSize>("imageSize");
    QTest::addRow("xcb at 1") << "xcb" << 1.0 << QPoint(16, 16) << QSize(32, 32);
    QTest::addRow("xcb at 1.25") << "xcb" << 1.25 << QPoint(20, 20) << QSize(40, 40);
    QTest::addRow("xcb at 1.5") << "xcb" << 1.5 << QPoint(24, 24) << QSize(48, 48);
    QTest::addRow("xcb at 1.75") << "xcb" << 1.75 << QPoint(28, 28) << QSize(56, 56);
    QTest::addRow("xcb at 2") << "xcb" << 2.0 << QPoint(32, 32) << QSize(64, 64);
    QTest::addRow("wayland at 1.5") << "wayland" << 1.5 << QPoint(16, 16) << QSize(48, 48);
    QTest::addRow("wayland at 2") << "wayland" << 2.0 << QPoint(16, 16) << QSize(64, 64);
    QTest::addRow("windows at 2") << "windows" << 2.0 << QPoint(16, 16) << QSize(64, 64);
    QTest::addRow("offscreen at 1") << "offscreen" << 1.0 << QPoint(16, 16) << QSize(32, 32);
}

void HelpArtworkTest::cursorHotSpot() {
    QFETCH(QString, platform);
    QFETCH(qreal, ratio);
    QFETCH(QPoint, hotSpot);
    QFETCH(QSize, imageSize);
    const QCursor cursor = PictureCursor(ArtworkPixmap(Artwork::CursorClick, ratio), QPoint(16, 16),
                                         WindowSystemNamed(platform.toStdString()));
    QCOMPARE(cursor.hotSpot(), hotSpot);
    QCOMPARE(cursor.pixmap().size(), imageSize);
    QCOMPARE(cursor.pixmap().deviceIndependentSize(), QSizeF(32, 32));
}

QTEST_MAIN(HelpArtworkTest)
#include "HelpArtworkTest.moc"
