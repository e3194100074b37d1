// The real main window's Help, About and closing, driven as a user would:
// the buttons open and replace the help pages and the About window, and the
// main window's close takes them with it.

#include "tests/ui/help/HelpTestFixture.h"
#include "ui/main/MainWindow.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace quorbit;

using namespace quorbit::helptest;

namespace {

struct Running {
    FakePlatform platform;
    MainWindow window{platform};
    Running() {
        window.Form_Load();
        window.show();
    }
    void Press(const char* button) {
        QTest::mouseClick(window.findChild<QPushButton*>(QString::fromLatin1(button)),
                          Qt::LeftButton);
        FlushDeletes();
    }
};

} // namespace

class MainWindowHelpTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { SetUpHelpTestApplication(); }
    void cleanup() { FlushDeletes(); }

    void mainWindowCentredByOuterSize();
    void frameAnnouncedBeforeShowingCentresAtOnce();
    void firstPageCoversMainWindow();
    void helpAndAboutButtonsReplaceEachOther();
    void closingMainWindowClosesPageWhichStoresPosition();
    void closingMainWindowClosesAbout();
};

// The frame (title bar and border) is known only once the window is shown;
// the window is then centred by its whole outer size, and LeftWin/TopWin
// hold the corner it settled at, where the first help page opens.
void MainWindowHelpTest::mainWindowCentredByOuterSize() {
    Running run;
    QVERIFY(QTest::qWaitForWindowExposed(&run.window));
    const QSize screen(1280, 1024); // the fake screen
    QTRY_COMPARE(
        run.window.frameGeometry().topLeft() * 2,
        QPoint(screen.width(), screen.height()) -
            QPoint(run.window.frameGeometry().width(), run.window.frameGeometry().height()) -
            QPoint(run.window.frameGeometry().width() % 2,
                   run.window.frameGeometry().height() % 2));
    QVERIFY(run.window.frameGeometry() != run.window.geometry()); // it has a frame
    QTRY_COMPARE(QPoint(run.window.LeftWin(), run.window.TopWin()),
                 run.window.frameGeometry().topLeft() * 15);
    run.Press("CommandHelp");
    QCOMPARE(OpenWindow("FormHelp")->frameGeometry().topLeft(),
             run.window.frameGeometry().topLeft());
}

// A window manager that tells the frame in advance: the window is centred by
// its outer size before it is ever shown.
void MainWindowHelpTest::frameAnnouncedBeforeShowingCentresAtOnce() {
    FakePlatform platform;
    platform.frameBeforeShowing = QMargins(3, 24, 5, 7);
    MainWindow window(platform);
    QVERIFY(window.Form_Load());
    const QSize outer = window.size().grownBy(*platform.frameBeforeShowing);
    // 1280 x 1024 pixels of 15 twips; the spare room halved, to the pixel.
    QCOMPARE(QPoint(window.LeftWin(), window.TopWin()),
             QPoint((1280 - outer.width()) / 2, (1024 - outer.height()) / 2) * 15);
    QCOMPARE(window.pos() * 15, QPoint(window.LeftWin(), window.TopWin()));
}

void MainWindowHelpTest::firstPageCoversMainWindow() {
    Running run;
    const QRect main = run.window.frameGeometry();
    QCOMPARE(run.window.LeftWin(), main.left() * run.window.PixelScale());
    run.Press("CommandHelp");
    QCOMPARE(OpenNames(), QStringList{"FormHelp"});
    const QRect page = OpenWindow("FormHelp")->frameGeometry();
    QCOMPARE(page.topLeft(), main.topLeft());
    QVERIFY(page.contains(main));
}

void MainWindowHelpTest::helpAndAboutButtonsReplaceEachOther() {
    Running run;
    run.Press("CommandAbout");
    QCOMPARE(OpenNames(), QStringList{"FormAbout"});
    run.Press("CommandHelp");
    QCOMPARE(OpenNames(), QStringList{"FormHelp"});
    run.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&run.window));
    // An access key presses its button a moment later, as a click would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(OpenNames(), QStringList{"FormAbout"});
}

void MainWindowHelpTest::closingMainWindowClosesPageWhichStoresPosition() {
    Running run;
    run.Press("CommandHelp");
    QWidget* general = OpenWindow("FormHelp");
    QTest::mouseClick(general->findChild<QWidget*>("ImagePrint6"), Qt::LeftButton);
    FlushDeletes();
    QWidget* print = OpenWindow("FormHelp6");
    QVERIFY(print);
    print->move(31, 47);
    run.window.close();
    FlushDeletes();
    QCOMPARE(OpenNames(), QStringList{});
    QCOMPARE(run.window.LeftWin(), 31 * run.window.PixelScale());
    QCOMPARE(run.window.TopWin(), 47 * run.window.PixelScale());
}

void MainWindowHelpTest::closingMainWindowClosesAbout() {
    Running run;
    run.Press("CommandAbout");
    run.window.close();
    FlushDeletes();
    QCOMPARE(OpenNames(), QStringList{});
}

// The main window stores its choices when it closes: keep them out of the
// user's own settings.
int main(int argc, char** argv) {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    MainWindowHelpTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MainWindowHelpTest.moc"
