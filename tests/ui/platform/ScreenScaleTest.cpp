// The twips/pixels helpers every window is laid out and placed with.

#include "ui/platform/ScreenScale.h"

#include <QTest>

using namespace quorbit;

class ScreenScaleTest : public QObject {
    Q_OBJECT

  private slots:
    void centredEdge_data();
    void centredEdge();
};

// The expected edges fit halving the difference after rounding it half to even, then truncating
// toward zero: 7353.5 − 7350 = 3.5 rounds to 4 and gives 2, 7352.5 gives 2.5, which rounds to 2
// and gives 1, while 195 gives 97 and −15 gives −7.
void ScreenScaleTest::centredEdge_data() {
    QTest::addColumn<double>("screen");
    QTest::addColumn<double>("window");
    QTest::addColumn<int>("edge");
    QTest::addRow("odd difference loses its half") << 7545.0 << 7350.0 << 97;
    QTest::addRow("negative halves toward zero") << 7335.0 << 7350.0 << -7;
    QTest::addRow("half twip to even, down") << 7352.5 << 7350.0 << 1;
    QTest::addRow("half twip to even, up") << 7353.5 << 7350.0 << 2;
    // 1024 pixels at 15 twips each are 15360 twips, and (15360 − 7350) / 2 = 4005.
    QTest::addRow("1024 pixels at 15") << 15360.0 << 7350.0 << 4005;
}

void ScreenScaleTest::centredEdge() {
    QFETCH(double, screen);
    QFETCH(double, window);
    QFETCH(int, edge);
    QCOMPARE(CentredEdgeTwips(screen, window), edge);
}

QTEST_APPLESS_MAIN(ScreenScaleTest)
#include "ScreenScaleTest.moc"
