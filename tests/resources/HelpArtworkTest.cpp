// The committed artwork against the windows that show it: the help pictures'
// tabs must lie under the pages' tab spots, in the right colours, so that
// neither can drift from the other. The icon and cursors also come drawn at
// 2x, and the right form is picked for the screen's device pixel ratio.

#include "resources/Artwork.h"
#include "ui/help/HelpPageTable.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTest>

using namespace quorbit;

class HelpArtworkTest : public QObject {
    Q_OBJECT

  private slots:
    void helpPictureTabsUnderSpots_data();
    void helpPictureTabsUnderSpots();
    void picturesHaveTheirSizes_data();
    void picturesHaveTheirSizes();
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

QImage Argb(const QString& path) {
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

void HelpArtworkTest::helpPictureTabsUnderSpots_data() {
    QTest::addColumn<int>("page");
    for (int page = 0; page < kHelpPageCount; ++page) {
        QTest::addRow("%s", kHelpPages[page].objectName) << page;
    }
}

// Samples each spot near the top and bottom of the tab (clear of its name and
// of the rounded corners): red under the page's own spot, dark blue under the
// others.
void HelpArtworkTest::helpPictureTabsUnderSpots() {
    QFETCH(int, page);
    const QImage picture(ArtworkPath(kHelpPages[page].picture));
    QCOMPARE(picture.size(), QSize(485, 330));
    const QColor red(184, 0, 24);
    const QColor blue(40, 0, 160);
    for (int column = 0; column < kHelpPageCount; ++column) {
        const QRect spot = kTabSpotRects[column];
        const QColor expected = column == page ? red : blue;
        for (int x : {spot.left() + 6, spot.center().x(), spot.right() - 6}) {
            for (int y : {spot.top() + 2, 20}) {
                QVERIFY2(picture.pixelColor(x, y) == expected,
                         qPrintable(QStringLiteral("%1 at %2,%3 is %4")
                                        .arg(kHelpPages[page].spots[column])
                                        .arg(x)
                                        .arg(y)
                                        .arg(picture.pixelColor(x, y).name())));
            }
        }
    }
    // Between the tabs the page's own paper shows.
    QCOMPARE(picture.pixelColor(98, 12), QColor(255, 240, 216));
}

void HelpArtworkTest::picturesHaveTheirSizes_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addRow("icon") << ArtworkPath(Artwork::WindowIcon) << QSize(32, 32);
    QTest::addRow("icon 2x") << ArtworkPath2x(Artwork::WindowIcon) << QSize(64, 64);
    QTest::addRow("you are here") << ArtworkPath(Artwork::CursorYouAreHere) << QSize(32, 32);
    QTest::addRow("you are here 2x") << ArtworkPath2x(Artwork::CursorYouAreHere) << QSize(64, 64);
    QTest::addRow("click") << ArtworkPath(Artwork::CursorClick) << QSize(32, 32);
    QTest::addRow("click 2x") << ArtworkPath2x(Artwork::CursorClick) << QSize(64, 64);
    QTest::addRow("about") << ArtworkPath(Artwork::AboutBanner) << QSize(484, 318);
}

void HelpArtworkTest::picturesHaveTheirSizes() {
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QCOMPARE(QImage(path).size(), size);
}

// Points in the 1x drawing's pixels; the 2x drawing has them at twice the
// coordinates (both pixels of the doubled one).
void HelpArtworkTest::cursorsAreTransparentAroundAYellowLabel_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<QPoint>("label");
    // You Are Here nearly fills the square; Click is a band across the middle.
    for (int scale : {1, 2}) {
        const auto path = [scale](Artwork which) {
            return scale == 1 ? ArtworkPath(which) : ArtworkPath2x(which);
        };
        QTest::addRow("you are here %dx", scale)
            << path(Artwork::CursorYouAreHere) << scale << QPoint(0, 0) << QPoint(3, 28);
        QTest::addRow("click %dx", scale)
            << path(Artwork::CursorClick) << scale << QPoint(16, 3) << QPoint(3, 19);
    }
}

void HelpArtworkTest::cursorsAreTransparentAroundAYellowLabel() {
    QFETCH(QString, path);
    QFETCH(int, scale);
    QFETCH(QPoint, corner);
    QFETCH(QPoint, label);
    const QImage cursor = Argb(path);
    for (const QPoint offset : {QPoint(0, 0), QPoint(scale - 1, scale - 1)}) {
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

void HelpArtworkTest::pixmapForDevicePixelRatio_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QString>("file");
    const auto row = [](const char* name, Artwork which, qreal ratio, const QString& file) {
        QTest::newRow(name) << int(which) << ratio << file;
    };
    for (Artwork which : {Artwork::WindowIcon, Artwork::CursorYouAreHere, Artwork::CursorClick}) {
        const QByteArray name = QFileInfo(ArtworkPath(which)).baseName().toLatin1();
        row(name + " at 1", which, 1.0, ArtworkPath(which));
        row(name + " at 1.25", which, 1.25, ArtworkPath2x(which));
        row(name + " at 2", which, 2.0, ArtworkPath2x(which));
    }
    // The pictures without a 2x drawing are shown pixel-doubled.
    row("about at 2", Artwork::AboutBanner, 2.0, ArtworkPath(Artwork::AboutBanner));
    row("help at 2", Artwork::HelpScanArea, 2.0, ArtworkPath(Artwork::HelpScanArea));
}

void HelpArtworkTest::pixmapForDevicePixelRatio() {
    QFETCH(int, which);
    QFETCH(qreal, ratio);
    QFETCH(QString, file);
    const QImage expected = Argb(file);
    const QPixmap pixmap = ArtworkPixmap(Artwork(which), ratio);
    QCOMPARE(pixmap.toImage().convertToFormat(QImage::Format_ARGB32), expected);
    // Whichever drawing it is, it covers the 1x drawing's logical size.
    QCOMPARE(pixmap.deviceIndependentSize().toSize(), QImage(ArtworkPath(Artwork(which))).size());
}

// The active point is given in the 1x drawing's pixels; X11 takes it in the
// image's own pixels, the other platforms in logical ones.
void HelpArtworkTest::cursorHotSpot_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPoint>("hotSpot");
    QTest::addColumn<QSize>("imageSize");
    QTest::addRow("xcb at 1") << "xcb" << 1.0 << QPoint(16, 16) << QSize(32, 32);
    QTest::addRow("xcb at 2") << "xcb" << 2.0 << QPoint(32, 32) << QSize(64, 64);
    QTest::addRow("wayland at 2") << "wayland" << 2.0 << QPoint(16, 16) << QSize(64, 64);
    QTest::addRow("windows at 2") << "windows" << 2.0 << QPoint(16, 16) << QSize(64, 64);
    QTest::addRow("offscreen at 1") << "offscreen" << 1.0 << QPoint(16, 16) << QSize(32, 32);
}

void HelpArtworkTest::cursorHotSpot() {
    QFETCH(QString, platform);
    QFETCH(qreal, ratio);
    QFETCH(QPoint, hotSpot);
    QFETCH(QSize, imageSize);
    const QCursor cursor = ArtworkCursor(Artwork::CursorClick, QPoint(16, 16), ratio, platform);
    QCOMPARE(cursor.hotSpot(), hotSpot);
    QCOMPARE(cursor.pixmap().size(), imageSize);
}

QTEST_MAIN(HelpArtworkTest)
#include "HelpArtworkTest.moc"
