// The help pages and the About window fix their background colours, so
// nothing drawn on them may follow the desktop's palette: under a dark palette
// they must look exactly as under the light one.

#include "tests/ui/help/HelpTestFixture.h"
#include "ui/help/AboutWindow.h"
#include "ui/help/HelpPage.h"
#include "ui/help/HelpPageTable.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>

using namespace quorbit;

namespace {

// A dark desktop: every role light-on-dark, so any colour taken from it shows.
QPalette DarkPalette() {
    QPalette dark(QColor(30, 30, 30), QColor(45, 45, 45));
    dark.setColor(QPalette::WindowText, QColor(235, 235, 235));
    dark.setColor(QPalette::Text, QColor(235, 235, 235));
    dark.setColor(QPalette::Base, QColor(20, 20, 20));
    dark.setColor(QPalette::ButtonText, QColor(235, 235, 235));
    return dark;
}

} // namespace

class HelpPaletteTest : public QObject {
    Q_OBJECT

    helptest::LoneWindow lone_;

  private slots:
    void initTestCase() { helptest::SetUpHelpTestApplication(); }
    void windowsLookTheSameOnADarkPalette_data();
    void windowsLookTheSameOnADarkPalette();
};

void HelpPaletteTest::windowsLookTheSameOnADarkPalette_data() {
    QTest::addColumn<int>("page"); // -1: the About window
    for (int page = 0; page < kHelpPageCount; ++page) {
        QTest::addRow("%s", kHelpPages[page].objectName) << page;
    }
    QTest::addRow("FormAbout") << -1;
}

// The whole client area is compared, the strips below and beside the picture
// included, which only the window's own background colour may fill.
void HelpPaletteTest::windowsLookTheSameOnADarkPalette() {
    QFETCH(int, page);
    const auto open = [&]() -> std::unique_ptr<QWidget> {
        if (page < 0) {
            auto about =
                std::make_unique<AboutWindow>(lone_.placement.PixelScale(), lone_.platform);
            about->Form_Load();
            return about;
        }
        auto help = std::make_unique<HelpPage>(page, lone_.Context());
        help->Form_Load();
        return help;
    };
    const auto look = [&] {
        std::unique_ptr<QWidget> window = open();
        window->show();
        return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QPalette light = QApplication::palette();
    const QImage onLight = look();
    QApplication::setPalette(DarkPalette());
    const QImage onDark = look();
    QApplication::setPalette(light);
    const QRect both = onLight.rect() & onDark.rect();
    QVERIFY(both.width() > 485 && both.height() > 330);
    QCOMPARE(onDark.copy(both), onLight.copy(both));
}

QTEST_MAIN(HelpPaletteTest)
#include "HelpPaletteTest.moc"
