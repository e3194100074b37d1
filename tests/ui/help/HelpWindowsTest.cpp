// The help pages and the About window as the main window drives them: the
// tab navigation, the shared position, the Help/About interplay and the
// About window's centring, against a fake screen.

#include "ui/help/HelpWindows.h"
#include "resources/Artwork.h"
#include "tests/ui/help/HelpTestFixture.h"
#include "ui/help/AboutWindow.h"
#include "ui/help/HelpPageTable.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

using namespace quorbit;

using namespace quorbit::helptest;

namespace {

void Click(QWidget* page, const char* spotName) {
    QWidget* spot = page->findChild<QWidget*>(QString::fromLatin1(spotName));
    QVERIFY2(spot, spotName);
    QTest::mouseClick(spot, Qt::LeftButton);
    FlushDeletes();
}

// Opens a page the way a user does: Help, then the page's tab on General.
// Null (and the test failed) when a step did not work.
QWidget* OpenPage(Owner& owner, int page) {
    owner.windows.CommandHelp_Click();
    QWidget* general = OpenWindow("FormHelp");
    if (page != kGeneral && general) {
        Click(general, kHelpPages[kGeneral].spots[page]);
        if (QTest::currentTestFailed()) {
            return nullptr;
        }
    }
    return OpenWindow(kPageNames[page]);
}

// Runs a step when the event loop next turns, in order with input queued
// before and after it.
class QueuedStep : public QObject {
  public:
    explicit QueuedStep(std::function<void()> step) : step_(std::move(step)) {
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }

  protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User) {
            return QObject::event(event);
        }
        step_();
        return true;
    }

  private:
    std::function<void()> step_;
};

// Queues a click on a spot, to arrive when the event loop next runs, as
// input does that is already waiting while the program is busy.
void QueueClick(QWidget* spot) {
    const QPointF at = QRectF(spot->rect()).center();
    const QPointF global = spot->mapToGlobal(at);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QCoreApplication::postEvent(
            spot, new QMouseEvent(type, at, global, Qt::LeftButton, held, Qt::NoModifier));
    }
}

QImage CursorImage(const QWidget* w) {
    return w->cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage ArtworkImage(Artwork which) {
    return QImage(ArtworkPath(which)).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class HelpWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { SetUpHelpTestApplication(); }
    void cleanup() { FlushDeletes(); }

    // First: the first window of the run has no frame to learn from (the
    // offscreen platform, like X11, reports frame margins only once a window
    // is shown), so its exact outer size comes from the correction after showing.
    void pageHasTitleSizeAndPlace_data();
    void pageHasTitleSizeAndPlace();
    void tabSpot_data();
    void tabSpot();
    void draggedPageLeftByTabOpensNextThere();
    void closeBoxStoresPositionForNextHelp();
    void helpWhileGeneralOpenOnlyRaisesIt();
    void helpWhileOtherDraggedPageOpen();
    void positionIsNotTouchedByMovingAlone();
    void helpAndAboutReplaceEachOther();
    void aboutWhileOpenOnlyRaisesIt();
    void aboutIsCentredAfterDragAndReopen();
    void aboutCentring_data();
    void aboutCentring();
    void closeAllClosesEverythingAndPageStoresPosition();
    void closingClosedWindowsDoesNothing();
    void queuedClicks_data();
    void queuedClicks();
    void closedPageTakesNoClickAndClosesOnce();
};

// Every spot on every page: its name, place and cursor, and where it leads.
void HelpWindowsTest::tabSpot_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("column");
    QTest::addColumn<QRect>("place");
    // Each spot in client-area pixels, General ... Print: one row at the top,
    // 75 x 22 pixels over its tab of the picture.
    const QRect places[kHelpPageCount] = {QRect(13, 3, 75, 22), QRect(109, 3, 75, 22),
                                          QRect(205, 3, 75, 22), QRect(300, 3, 75, 22),
                                          QRect(396, 3, 75, 22)};
    for (int page = 0; page < kHelpPageCount; ++page) {
        for (int column = 0; column < kHelpPageCount; ++column) {
            QTest::addRow("%s %s", kHelpPages[page].objectName, kHelpPages[page].spots[column])
                << page << column << places[column];
        }
    }
}

void HelpWindowsTest::tabSpot() {
    QFETCH(int, page);
    QFETCH(int, column);
    QFETCH(QRect, place);
    Owner owner;
    QWidget* window = OpenPage(owner, page);
    QVERIFY(window);
    const QPoint placeBefore = window->frameGeometry().topLeft();
    owner.placement.StorePosition({1234, 4321}); // moved by nothing but a tab that leads away

    const char* spotName = kHelpPages[page].spots[column];
    QWidget* spot = window->findChild<QWidget*>(QString::fromLatin1(spotName));
    QVERIFY(spot);
    QCOMPARE(QRect(spot->mapTo(window, QPoint(0, 0)), spot->size()), place);
    const bool own = column == page;
    QCOMPARE(CursorImage(spot),
             ArtworkImage(own ? Artwork::CursorYouAreHere : Artwork::CursorClick));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(spot);
    QCOMPARE(accessible->role(), QAccessible::PageTab);
    QCOMPARE(accessible->text(QAccessible::Name), QString::fromLatin1(kTabNames[column]));
    QCOMPARE(accessible->text(QAccessible::Description).startsWith(QStringLiteral("You are")), own);

    QPointer<QWidget> before = window;
    Click(window, spotName);
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(OpenNames(), QStringList{kPageNames[column]});
    if (own) {
        QVERIFY(before); // the very same window, untouched
        QCOMPARE(before->frameGeometry().topLeft(), placeBefore);
        QCOMPARE(owner.placement.LeftWin(), 1234);
        QCOMPARE(owner.placement.TopWin(), 4321);
    } else {
        QVERIFY(!before);
        QWidget* next = OpenWindow(kPageNames[column]);
        QCOMPARE(next->frameGeometry().topLeft(), placeBefore);
        QCOMPARE(owner.placement.LeftWin(), placeBefore.x() * 15);
        QCOMPARE(owner.placement.TopWin(), placeBefore.y() * 15);
    }
}

void HelpWindowsTest::pageHasTitleSizeAndPlace_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QColor>("background");
    QTest::addRow("General") << 0 << "Quorbit Help (General)" << QColor(255, 224, 192);
    QTest::addRow("Scan Area") << 1 << "Quorbit Help (Scan Area)" << QColor(255, 240, 216);
    QTest::addRow("Quality") << 2 << "Quorbit Help (Quality)" << QColor(255, 240, 216);
    QTest::addRow("File") << 3 << "Quorbit Help (File)" << QColor(255, 240, 216);
    QTest::addRow("Print") << 4 << "Quorbit Help (Print)" << QColor(255, 240, 216);
}

// The first page of a run opens where the main window stood at start, with
// the outer size from PixelScale, and shows its picture unscaled at the
// top-left with the page's colour beyond it.
void HelpWindowsTest::pageHasTitleSizeAndPlace() {
    QFETCH(int, page);
    QFETCH(QString, title);
    QFETCH(QColor, background);
    Owner owner(15, 3420, 2565);
    QWidget* window = OpenPage(owner, page);
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), title);
    QCOMPARE(window->frameGeometry(), QRect(228, 171, 490, 350));
    QVERIFY(!window->windowIcon().isNull());
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(window->windowType(), Qt::Window); // a taskbar entry of its own
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!window->parentWidget());

    const QImage shown = window->grab().toImage();
    const QImage picture = QImage(ArtworkPath(kHelpPages[page].picture));
    QCOMPARE(picture.size(), QSize(485, 330));
    QCOMPARE(shown.pixelColor(100, 200), picture.pixelColor(100, 200));
    // The client area is the outer size less the frame: 485 x 330 need not fill it.
    QVERIFY(shown.width() > 485 && shown.height() > 330);
    QCOMPARE(shown.pixelColor(shown.width() - 1, 100), background);
    QCOMPARE(shown.pixelColor(100, shown.height() - 1), background);
}

void HelpWindowsTest::draggedPageLeftByTabOpensNextThere() {
    Owner owner;
    QWidget* quality = OpenPage(owner, kQuality);
    QVERIFY(quality);
    quality->move(40, 60);
    Click(quality, "ImageHelpFile");
    if (QTest::currentTestFailed()) {
        return;
    }
    QWidget* file = OpenWindow("FormHelp5");
    QVERIFY(file);
    QCOMPARE(file->frameGeometry().topLeft(), QPoint(40, 60));
    QCOMPARE(owner.placement.LeftWin(), 600);
    QCOMPARE(owner.placement.TopWin(), 900);
}

void HelpWindowsTest::closeBoxStoresPositionForNextHelp() {
    Owner owner;
    QWidget* print = OpenPage(owner, kPrint);
    QVERIFY(print);
    print->move(-30, 500);
    print->close(); // as by its close box
    FlushDeletes();
    QCOMPARE(OpenNames(), QStringList{});
    QCOMPARE(owner.placement.LeftWin(), -450);
    QCOMPARE(owner.placement.TopWin(), 7500);
    owner.windows.CommandHelp_Click();
    QCOMPARE(OpenWindow("FormHelp")->frameGeometry().topLeft(), QPoint(-30, 500));
}

void HelpWindowsTest::helpWhileGeneralOpenOnlyRaisesIt() {
    Owner owner;
    owner.windows.CommandHelp_Click();
    QPointer<QWidget> general = OpenWindow("FormHelp");
    general->move(300, 20);
    owner.windows.CommandHelp_Click();
    QCOMPARE(OpenWindow("FormHelp"), general.data());
    QCOMPARE(general->frameGeometry().topLeft(), QPoint(300, 20));
    QCOMPARE(owner.placement.LeftWin(), 3420); // nothing stored while it stays open
    QCOMPARE(owner.placement.TopWin(), 2565);
}

// General opens where the other page opened, before that page closes and
// stores the place it was dragged to.
void HelpWindowsTest::helpWhileOtherDraggedPageOpen() {
    Owner owner;
    QWidget* scan = OpenPage(owner, kScanArea);
    QVERIFY(scan);
    const QPoint opened = scan->frameGeometry().topLeft();
    scan->move(500, 400);
    owner.windows.CommandHelp_Click();
    FlushDeletes();
    QCOMPARE(OpenNames(), QStringList{"FormHelp"});
    QCOMPARE(OpenWindow("FormHelp")->frameGeometry().topLeft(), opened);
    QCOMPARE(owner.placement.LeftWin(), 500 * 15);
    QCOMPARE(owner.placement.TopWin(), 400 * 15);
    // Which holds until General is left or closed.
    OpenWindow("FormHelp")->close();
    QCOMPARE(owner.placement.LeftWin(), opened.x() * 15);
    QCOMPARE(owner.placement.TopWin(), opened.y() * 15);
}

void HelpWindowsTest::positionIsNotTouchedByMovingAlone() {
    Owner owner;
    QWidget* file = OpenPage(owner, kFile);
    QVERIFY(file);
    const std::int32_t left = owner.placement.LeftWin();
    const std::int32_t top = owner.placement.TopWin();
    file->move(10, 10);
    QTest::qWait(50);
    QCOMPARE(owner.placement.LeftWin(), left);
    QCOMPARE(owner.placement.TopWin(), top);
}

void HelpWindowsTest::helpAndAboutReplaceEachOther() {
    Owner owner;
    QWidget* quality = OpenPage(owner, kQuality);
    QVERIFY(quality);
    quality->move(70, 80);
    owner.windows.CommandAbout_Click();
    FlushDeletes();
    QCOMPARE(OpenNames(), QStringList{"FormAbout"});
    QCOMPARE(owner.placement.LeftWin(), 70 * 15); // the closing page stored its place
    QCOMPARE(owner.placement.TopWin(), 80 * 15);

    QWidget* about = OpenWindow("FormAbout");
    about->move(0, 0);
    owner.windows.CommandHelp_Click();
    FlushDeletes();
    QCOMPARE(OpenNames(), QStringList{"FormHelp"});
    QCOMPARE(OpenWindow("FormHelp")->frameGeometry().topLeft(), QPoint(70, 80));
    QCOMPARE(owner.placement.LeftWin(), 70 * 15); // the About window stores nothing
    QCOMPARE(owner.placement.TopWin(), 80 * 15);

    owner.windows.CommandAbout_Click();
    FlushDeletes();
    QCOMPARE(OpenNames(), QStringList{"FormAbout"});
}

void HelpWindowsTest::aboutWhileOpenOnlyRaisesIt() {
    Owner owner;
    owner.windows.CommandAbout_Click();
    QPointer<QWidget> about = OpenWindow("FormAbout");
    about->move(5, 6);
    owner.windows.CommandAbout_Click();
    QCOMPARE(OpenWindow("FormAbout"), about.data());
    QCOMPARE(about->frameGeometry().topLeft(), QPoint(5, 6));
    QCOMPARE(owner.platform.screenQueries, 1);
}

void HelpWindowsTest::aboutIsCentredAfterDragAndReopen() {
    Owner owner;
    owner.windows.CommandAbout_Click();
    QWidget* about = OpenWindow("FormAbout");
    QCOMPARE(about->windowTitle(), QString("Version 1.04"));
    QCOMPARE(about->frameGeometry(), QRect(267, 209, 490, 350));
    QCOMPARE(about->windowType(), owner.platform.NoTaskbarWindowType());
    QVERIFY(!(about->windowFlags() & Qt::WindowMinimizeButtonHint));
    about->move(1, 2);
    about->close();
    FlushDeletes();
    owner.windows.CommandAbout_Click();
    QCOMPARE(OpenWindow("FormAbout")->frameGeometry(), QRect(267, 209, 490, 350));
    QCOMPARE(owner.placement.LeftWin(), 3420);
    QCOMPARE(owner.placement.TopWin(), 2565);
}

void HelpWindowsTest::aboutCentring_data() {
    QTest::addColumn<int>("scale");
    QTest::addColumn<QSizeF>("screenTwips");
    QTest::addColumn<QRect>("expected");
    QTest::addRow("1024x768 at 96 dpi") << 15 << QSizeF(15360, 11520) << QRect(267, 209, 490, 350);
    QTest::addRow("1280x1024 at 120 dpi")
        << 12 << QSizeF(15360, 12288) << QRect(395, 337, 490, 350);
    // (7360 - 7350) / 2 = 5 twips, which is a third of a pixel: rounds to 0.
    QTest::addRow("a hair wider") << 15 << QSizeF(7360, 5250) << QRect(0, 0, 490, 350);
    // Smaller than the window: negative edges, not moved back onto the screen.
    QTest::addRow("smaller screen") << 15 << QSizeF(480 * 15, 300 * 15) << QRect(-5, -25, 490, 350);
}

void HelpWindowsTest::aboutCentring() {
    QFETCH(int, scale);
    QFETCH(QSizeF, screenTwips);
    QFETCH(QRect, expected);
    Owner owner{static_cast<std::int16_t>(scale)};
    owner.platform.screenTwips = screenTwips;
    owner.windows.CommandAbout_Click();
    QCOMPARE(OpenWindow("FormAbout")->frameGeometry(), expected);
}

// The main window's close: the About window and any page close, the page
// storing its position one last time.
void HelpWindowsTest::closeAllClosesEverythingAndPageStoresPosition() {
    Owner owner;
    QWidget* print = OpenPage(owner, kPrint);
    QVERIFY(print);
    print->move(123, 45);
    owner.windows.CloseAll();
    FlushDeletes();
    QCOMPARE(OpenNames(), QStringList{});
    QCOMPARE(owner.placement.LeftWin(), 123 * 15);
    QCOMPARE(owner.placement.TopWin(), 45 * 15);

    owner.windows.CommandAbout_Click();
    owner.windows.CloseAll();
    FlushDeletes();
    QCOMPARE(OpenNames(), QStringList{});
    QCOMPARE(owner.placement.LeftWin(), 123 * 15);
}

void HelpWindowsTest::closingClosedWindowsDoesNothing() {
    Owner owner(15, 777, 888);
    owner.windows.CloseAll();
    QCOMPARE(owner.placement.LeftWin(), 777);
    QCOMPARE(owner.placement.TopWin(), 888);
    QCOMPARE(OpenNames(), QStringList{});
}

void HelpWindowsTest::queuedClicks_data() {
    QTest::addColumn<QStringList>("events"); // for the Quality page, in the order they arrive
    QTest::addColumn<QString>("open");       // the one window open at the end, if any
    // A user's double click on a busy machine: the second click lands on the
    // page that the first has already closed.
    QTest::addRow("same tab twice") << QStringList{"ImageHelpFile", "ImageHelpFile"} << "FormHelp5";
    QTest::addRow("two tabs") << QStringList{"ImageHelpFile", "ImagePrint4"} << "FormHelp5";
    QTest::addRow("close box, then a tab") << QStringList{"close", "ImageHelpFile"} << "";
    QTest::addRow("About, then a tab") << QStringList{"about", "ImageHelpFile"} << "FormAbout";
}

// Input that was waiting while the program was busy: events for the Quality
// page queued before the event loop runs. Only the first takes effect; the
// page it closed takes no more clicks.
void HelpWindowsTest::queuedClicks() {
    QFETCH(QStringList, events);
    QFETCH(QString, open);
    Owner owner;
    QWidget* quality = OpenPage(owner, kQuality);
    QVERIFY(quality);
    quality->move(40, 60);
    const QPointer<QWidget> gone = quality;
    std::vector<std::unique_ptr<QueuedStep>> steps;
    for (const QString& event : events) {
        if (event == "about") {
            steps.push_back(
                std::make_unique<QueuedStep>([&owner] { owner.windows.CommandAbout_Click(); }));
        } else if (event == "close") {
            steps.push_back(std::make_unique<QueuedStep>([quality] { quality->close(); }));
        } else {
            QWidget* spot = quality->findChild<QWidget*>(event);
            QVERIFY(spot);
            QueueClick(spot);
        }
    }
    QCoreApplication::sendPostedEvents();
    FlushDeletes();
    QVERIFY(!gone);
    QCOMPARE(OpenNames(), open.isEmpty() ? QStringList{} : QStringList{open});
    QCOMPARE(owner.placement.LeftWin(), 40 * 15);
    QCOMPARE(owner.placement.TopWin(), 60 * 15);
    if (open.startsWith("FormHelp")) {
        QCOMPARE(OpenWindow(open)->frameGeometry().topLeft(), QPoint(40, 60));
    }
}

// A page that has closed but is not yet deleted: a click on it, or another
// close, finds it not open and does nothing.
void HelpWindowsTest::closedPageTakesNoClickAndClosesOnce() {
    Owner owner;
    QWidget* file = OpenPage(owner, kFile);
    QVERIFY(file);
    file->move(12, 34);
    file->close();
    QCOMPARE(owner.placement.LeftWin(), 12 * 15);
    owner.placement.StorePosition({750, 900});
    QTest::mouseClick(file->findChild<QWidget*>("ImagePrint"), Qt::LeftButton);
    file->close();
    QCOMPARE(OpenNames(), QStringList{});
    QCOMPARE(owner.placement.LeftWin(), 750);
    QCOMPARE(owner.placement.TopWin(), 900);
    // The Help button still works afterwards, from the untouched position.
    owner.windows.CommandHelp_Click();
    FlushDeletes();
    QCOMPARE(OpenNames(), QStringList{"FormHelp"});
    QCOMPARE(OpenWindow("FormHelp")->frameGeometry().topLeft(), QPoint(50, 60));
}

QTEST_MAIN(HelpWindowsTest)
#include "HelpWindowsTest.moc"
