// The help pages and the About window on a screen of device pixel ratio 2
// (QT_SCALE_FACTOR=2): the tab spots show the cursors drawn at 64 x 64 with
// the active point still in the middle of the label, and the window icon is
// the one drawn at 2x rather than the 32 x 32 one enlarged.

#include "resources/Artwork.h"
#include "tests/ui/help/HelpTestFixture.h"
#include "ui/help/HelpPageTable.h"
#include "ui/help/HelpWindows.h"

#include <QApplication>
#include <QTest>

using namespace quorbit;

using namespace quorbit::helptest;

namespace {

QImage Argb(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class HelpHighDpiTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanup() { FlushDeletes(); }
    void tabSpotsShowTheDoubleCursors_data();
    void tabSpotsShowTheDoubleCursors();
    void windowsHaveTheDoubleIcon_data();
    void windowsHaveTheDoubleIcon();
};

void HelpHighDpiTest::initTestCase() {
    SetUpHelpTestApplication();
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
}

void HelpHighDpiTest::tabSpotsShowTheDoubleCursors_data() {
    QTest::addColumn<int>("page");
    for (int page = 0; page < kHelpPageCount; ++page) {
        QTest::addRow("%s", kHelpPages[page].objectName) << page;
    }
}

void HelpHighDpiTest::tabSpotsShowTheDoubleCursors() {
    QFETCH(int, page);
    Owner owner;
    owner.windows.CommandHelp_Click();
    QWidget* window = OpenWindow(QStringLiteral("FormHelp"));
    QVERIFY(window);
    if (page != kGeneral) {
        auto* tab =
            window->findChild<QWidget*>(QString::fromLatin1(kHelpPages[kGeneral].spots[page]));
        QVERIFY(tab);
        QTest::mouseClick(tab, Qt::LeftButton);
        cleanup();
        window = OpenWindow(QString::fromLatin1(kHelpPages[page].objectName));
        QVERIFY(window);
    }
    const QImage youAreHere = Argb(QImage(ArtworkPath2x(Artwork::CursorYouAreHere)));
    const QImage click = Argb(QImage(ArtworkPath2x(Artwork::CursorClick)));
    for (int column = 0; column < kHelpPageCount; ++column) {
        const char* name = kHelpPages[page].spots[column];
        auto* spot = window->findChild<QWidget*>(QString::fromLatin1(name));
        QVERIFY2(spot, name);
        const QCursor cursor = spot->cursor();
        QCOMPARE(cursor.pixmap().devicePixelRatio(), 2.0);
        QCOMPARE(Argb(cursor.pixmap().toImage()), column == page ? youAreHere : click);
        // In logical pixels on this platform: the middle of the 64 x 64 image.
        QCOMPARE(cursor.hotSpot(), QPoint(16, 16));
    }
}

void HelpHighDpiTest::windowsHaveTheDoubleIcon_data() {
    QTest::addColumn<bool>("about");
    QTest::addColumn<QString>("name");
    QTest::addRow("help page") << false << "FormHelp";
    QTest::addRow("about") << true << "FormAbout";
}

// The 2x drawing differs from the 32 x 32 icon enlarged along the diamond's
// edges, so an enlarged icon does not pass for it.
void HelpHighDpiTest::windowsHaveTheDoubleIcon() {
    QFETCH(bool, about);
    QFETCH(QString, name);
    Owner owner;
    if (about) {
        owner.windows.CommandAbout_Click();
    } else {
        owner.windows.CommandHelp_Click();
    }
    QWidget* window = OpenWindow(name);
    QVERIFY(window);
    const QPixmap icon = window->windowIcon().pixmap(QSize(32, 32), 2.0);
    QCOMPARE(icon.size(), QSize(64, 64));
    QCOMPARE(Argb(icon.toImage()), Argb(QImage(ArtworkPath2x(Artwork::WindowIcon))));
}

// The scale factor must be in place before the application reads its screens.
int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    HelpHighDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "HelpHighDpiTest.moc"
