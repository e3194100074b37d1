// The committed artwork against the windows that show it: the help pictures'
// tabs must lie under the pages' tab spots, in the right colours, so that
// neither can drift from the other.

#include "resources/Artwork.h"
#include "ui/help/HelpPageTable.h"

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
    void iconHasSixteenColours();
};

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
    QTest::addColumn<int>("which");
    QTest::addColumn<QSize>("size");
    QTest::addRow("icon") << int(Artwork::WindowIcon) << QSize(32, 32);
    QTest::addRow("you are here") << int(Artwork::CursorYouAreHere) << QSize(32, 32);
    QTest::addRow("click") << int(Artwork::CursorClick) << QSize(32, 32);
    QTest::addRow("about") << int(Artwork::AboutBanner) << QSize(484, 318);
}

void HelpArtworkTest::picturesHaveTheirSizes() {
    QFETCH(int, which);
    QFETCH(QSize, size);
    QCOMPARE(QImage(ArtworkPath(Artwork(which))).size(), size);
}

void HelpArtworkTest::cursorsAreTransparentAroundAYellowLabel_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<QPoint>("label");
    // You Are Here nearly fills the square; Click is a band across the middle.
    QTest::addRow("you are here") << int(Artwork::CursorYouAreHere) << QPoint(0, 0)
                                  << QPoint(3, 28);
    QTest::addRow("click") << int(Artwork::CursorClick) << QPoint(16, 3) << QPoint(3, 19);
}

void HelpArtworkTest::cursorsAreTransparentAroundAYellowLabel() {
    QFETCH(int, which);
    QFETCH(QPoint, corner);
    QFETCH(QPoint, label);
    const QImage cursor =
        QImage(ArtworkPath(Artwork(which))).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(cursor.pixelColor(corner).alpha(), 0);
    const QColor yellow = cursor.pixelColor(label);
    QCOMPARE(yellow.alpha(), 255);
    QVERIFY(yellow.red() > 200 && yellow.green() > 200 && yellow.blue() < 60);
}

void HelpArtworkTest::iconHasSixteenColours() {
    const QImage icon =
        QImage(ArtworkPath(Artwork::WindowIcon)).convertToFormat(QImage::Format_ARGB32);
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
    QCOMPARE(qAlpha(icon.pixel(31, 31)), 0); // transparent around the drawing
}

QTEST_MAIN(HelpArtworkTest)
#include "HelpArtworkTest.moc"
