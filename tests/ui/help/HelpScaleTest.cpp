// The help pages and the About window at the screen's device pixel ratio,
// which the test runs take from QT_SCALE_FACTOR (1, 1.25, 1.5, 1.75 and 2):
// each window shows the picture drawn for that ratio, or the 2x drawing
// smoothly reduced to it, pixel for pixel on the screen, never a smaller
// drawing enlarged; the tab cursors stay 32 logical pixels, drawn for the ratio.

#include "resources/Artwork.h"
#include "tests/ui/help/HelpTestFixture.h"
#include "ui/help/AboutWindow.h"
#include "ui/help/HelpPage.h"
#include "ui/help/HelpPageTable.h"

#include <QApplication>
#include <QTest>

#include <memory>

using namespace quorbit;

namespace {

// The pixels alone: images made for different ratios still compare equal
// when their pixels are.
QImage Argb(const QImage& image) {
    QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    pixels.setDevicePixelRatio(1);
    return pixels;
}

// The window's picture as the screen shows it, against the picture chosen for
// the ratio, over the device pixels both cover.
void ComparePicture(QWidget& window, Artwork which) {
    const qreal ratio = window.devicePixelRatio();
    const QImage expected = Argb(ArtworkPixmap(which, ratio).toImage());
    const QImage shown = Argb(window.grab().toImage());
    const QRect both = QRect(QPoint(0, 0), expected.size()) & QRect(QPoint(0, 0), shown.size());
    QVERIFY(both.width() > 400);
    QCOMPARE(shown.copy(both), expected.copy(both));
    // A drawing made for this ratio is shown as it is.
    const QString drawn = ArtworkPathAt(which, ratio);
    if (!drawn.isEmpty()) {
        QCOMPARE(expected, Argb(QImage(drawn)));
    }
}

} // namespace

class HelpScaleTest : public QObject {
    Q_OBJECT

    helptest::LoneWindow lone_;
    qreal ratio_ = 1;

  private slots:
    void initTestCase();
    void pagesShowTheirPictureForTheRatio_data();
    void pagesShowTheirPictureForTheRatio();
    void aboutShowsTheBannerForTheRatio();
};

void HelpScaleTest::initTestCase() {
    helptest::SetUpHelpTestApplication();
    ratio_ = qApp->devicePixelRatio();
    QCOMPARE(ratio_, qgetenv("QT_SCALE_FACTOR").toDouble());
}

void HelpScaleTest::pagesShowTheirPictureForTheRatio_data() {
    QTest::addColumn<int>("page");
    for (int page = 0; page < kHelpPageCount; ++page) {
        QTest::addRow("%s", kHelpPages[page].objectName) << page;
    }
}

void HelpScaleTest::pagesShowTheirPictureForTheRatio() {
    QFETCH(int, page);
    HelpPage window(page, lone_.Context());
    window.Form_Load();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.devicePixelRatio(), ratio_);
    ComparePicture(window, kHelpPages[page].picture);

    for (int column = 0; column < kHelpPageCount; ++column) {
        const char* name = kHelpPages[page].spots[column];
        auto* spot = window.findChild<QWidget*>(QString::fromLatin1(name));
        QVERIFY2(spot, name);
        const QPixmap cursor = spot->cursor().pixmap();
        QCOMPARE(cursor.deviceIndependentSize(), QSizeF(32, 32));
        QCOMPARE(cursor.devicePixelRatio(), ratio_);
        const Artwork which = column == page ? Artwork::CursorYouAreHere : Artwork::CursorClick;
        QCOMPARE(Argb(cursor.toImage()), Argb(QImage(ArtworkPathAt(which, ratio_))));
    }
}

void HelpScaleTest::aboutShowsTheBannerForTheRatio() {
    AboutWindow window(lone_.placement.PixelScale(), lone_.platform);
    window.Form_Load();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ComparePicture(window, Artwork::AboutBanner);
}

QTEST_MAIN(HelpScaleTest)
#include "HelpScaleTest.moc"
