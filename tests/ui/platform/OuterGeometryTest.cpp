// Window placement on a scaled screen: the window system counts device
// pixels, finer than Qt's logical ones at a device pixel ratio of 1.25, 1.5
// or 2 (run under QT_SCALE_FACTOR), and a help page left by a tab must open on
// the very device pixel of the page it replaces. The fake platform plays a
// window system that keeps device-pixel corners.

#include "ui/platform/OuterGeometry.h"
#include "tests/ui/help/HelpTestFixture.h"
#include "ui/help/HelpPageTable.h"

#include <QTest>

using namespace quorbit;
using namespace quorbit::helptest;

namespace {

// The device-pixel corner of an open window: where the fake window system
// put it, or else Qt's logical corner scaled.
QPoint DeviceCorner(FakePlatform& platform, const QString& name) {
    QWidget* window = OpenWindow(name);
    if (window == nullptr) {
        return {-9999, -9999};
    }
    if (const std::optional<NativeFrame> frame = platform.FrameOf(*window)) {
        return frame->corner;
    }
    return window->frameGeometry().topLeft() * window->devicePixelRatioF();
}

void ClickTab(const QString& page, const char* spot) {
    QWidget* window = OpenWindow(page);
    QVERIFY2(window, qPrintable(page));
    QWidget* tab = window->findChild<QWidget*>(QString::fromLatin1(spot));
    QVERIFY2(tab, spot);
    QTest::mouseClick(tab, Qt::LeftButton);
    FlushDeletes();
}

} // namespace

class OuterGeometryTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { SetUpHelpTestApplication(); }
    void cleanup() { FlushDeletes(); }
    void pageLeftByTabKeepsDevicePixel_data();
    void pageLeftByTabKeepsDevicePixel();
    void firstPageOpensOnLeftWin_data();
    void firstPageOpensOnLeftWin();
};

void OuterGeometryTest::pageLeftByTabKeepsDevicePixel_data() {
    QTest::addColumn<QPoint>("corner"); // where the user dragged General, in device pixels
    QTest::addRow("odd, odd") << QPoint(311, 299);
    QTest::addRow("odd, even") << QPoint(155, 150);
    QTest::addRow("even, odd") << QPoint(154, 149);
    QTest::addRow("partly off the screen") << QPoint(-7, -3);
}

// General dragged to a device pixel, then Quality, File and back to General by
// their tabs: every page opens on that pixel, and LeftWin/TopWin hold it in
// whole twips.
void OuterGeometryTest::pageLeftByTabKeepsDevicePixel() {
    QFETCH(QPoint, corner);
    Owner owner;
    owner.platform.deviceCorners = true;
    owner.windows.CommandHelp_Click();
    QWidget* general = OpenWindow("FormHelp");
    QVERIFY(general);
    owner.platform.MoveFrameTo(*general, corner); // as the user's drag leaves it
    const double twipsPerDevicePixel = 15 / general->devicePixelRatioF();

    ClickTab("FormHelp", "ImageQuality6");
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(DeviceCorner(owner.platform, "FormHelp4"), corner);
    QVERIFY(qAbs(owner.placement.LeftWin() - corner.x() * twipsPerDevicePixel) <= 0.5);
    QVERIFY(qAbs(owner.placement.TopWin() - corner.y() * twipsPerDevicePixel) <= 0.5);

    ClickTab("FormHelp4", "ImageHelpFile");
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(DeviceCorner(owner.platform, "FormHelp5"), corner);
    ClickTab("FormHelp5", "ImageGeneral3");
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(DeviceCorner(owner.platform, "FormHelp"), corner);
    QCOMPARE(OpenNames(), QStringList{"FormHelp"});
}

void OuterGeometryTest::firstPageOpensOnLeftWin_data() {
    QTest::addColumn<int>("leftWin");
    QTest::addColumn<int>("topWin");
    QTest::addRow("whole pixels at every ratio") << 3420 << 2565;
    QTest::addRow("between logical pixels") << 3427 << 2558;
}

// The first page opens on the device pixel LeftWin/TopWin name, the nearest
// one to a position between pixels; closed and opened again, it comes back
// to that pixel.
void OuterGeometryTest::firstPageOpensOnLeftWin() {
    QFETCH(int, leftWin);
    QFETCH(int, topWin);
    Owner owner(15, leftWin, topWin);
    owner.platform.deviceCorners = true;
    owner.windows.CommandHelp_Click();
    QWidget* general = OpenWindow("FormHelp");
    QVERIFY(general);
    const double twipsPerDevicePixel = 15 / general->devicePixelRatioF();
    const QPoint corner = DeviceCorner(owner.platform, "FormHelp");
    QVERIFY2(qAbs(corner.x() - leftWin / twipsPerDevicePixel) <= 0.5,
             qPrintable(QString::number(corner.x())));
    QVERIFY2(qAbs(corner.y() - topWin / twipsPerDevicePixel) <= 0.5,
             qPrintable(QString::number(corner.y())));
    general->close();
    FlushDeletes();
    owner.windows.CommandHelp_Click();
    QCOMPARE(DeviceCorner(owner.platform, "FormHelp"), corner);
}

QTEST_MAIN(OuterGeometryTest)
#include "OuterGeometryTest.moc"
