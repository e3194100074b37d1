// The About window under a title bar and border drawn by the window system
// (as on X11) or by the program itself (Qt's own decoration on Wayland): a
// frame of the program's own never cuts into the banner, the window grows
// instead; a frame of the window system's keeps the outer size of 490 x 350.
// A test of its own: the frame seen here becomes every later window's guess.

#include "resources/Artwork.h"
#include "tests/ui/help/HelpTestFixture.h"
#include "ui/help/AboutWindow.h"

#include <QTest>

using namespace quorbit;
using namespace quorbit::helptest;

class AboutFrameTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { SetUpHelpTestApplication(); }
    void cleanup() { FlushDeletes(); }

    void clientAreaUnderFrame_data() {
        QTest::addColumn<bool>("ownFrame");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<bool>("wholeBanner");
        // The window system's title bar may cut the banner, as a classic
        // desktop's thick one would.
        QTest::addRow("window system's, 30 px title bar")
            << false << QMargins(3, 30, 3, 3) << QSize(484, 317) << false;
        QTest::addRow("window system's, thin")
            << false << QMargins(1, 20, 1, 4) << QSize(488, 326) << true;
        QTest::addRow("program's own, 30 px title bar")
            << true << QMargins(3, 30, 3, 3) << QSize(484, 318) << true;
        QTest::addRow("program's own, wide border")
            << true << QMargins(5, 30, 5, 5) << QSize(484, 318) << true;
        QTest::addRow("program's own, thin")
            << true << QMargins(1, 20, 1, 4) << QSize(488, 326) << true;
    }

    void clientAreaUnderFrame() {
        QFETCH(bool, ownFrame);
        QFETCH(QMargins, frame);
        QFETCH(QSize, client);
        QFETCH(bool, wholeBanner);
        Owner owner;
        owner.platform.ownFrames = ownFrame;
        owner.platform.frame = frame;
        owner.windows.CommandAbout_Click();
        QWidget* about = OpenWindow(QStringLiteral("FormAbout"));
        QVERIFY(about);
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QCOMPARE(about->size(), client);

        // The banner's last row is on the screen, or cut off.
        const QImage banner =
            QImage(ArtworkPath(Artwork::AboutBanner)).convertToFormat(QImage::Format_ARGB32);
        const QImage shown = about->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const int last = banner.height() - 1;
        QCOMPARE(shown.height() > last, wholeBanner);
        if (wholeBanner) {
            QCOMPARE(shown.copy(0, last, banner.width(), 1),
                     banner.copy(0, last, banner.width(), 1));
        }
    }
};

QTEST_MAIN(AboutFrameTest)
#include "AboutFrameTest.moc"
