// The first-run choices live in one table: a start with nothing stored and
// quorbit-calc's help both show the defaults that table gives, so a default
// changed there changes both, and one written anywhere else fails here.

#include "MainWindowFixture.h"
#include "tests/ui/FakePlatform.h"
#include "tests/ui/GuiTestMain.h"

#include "calc/RememberedChoices.h"

#include <QListWidget>
#include <QProcess>
#include <QRadioButton>

using namespace quorbit;

namespace {

QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString SelectedText(const QListWidget& list) {
    const auto selected = list.selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

} // namespace

class FirstStartDefaultsTest : public QObject {
    Q_OBJECT

  private slots:
    void windowStartsWithTheTableDefaults() {
        FakePlatform platform;
        const auto window = StartShownMainWindow(platform);
        QVERIFY(window);
        const RememberedChoices& defaults = kRememberedChoices;
        QCOMPARE(FindControl<QRadioButton>(*window, "OptionMm")->isChecked(),
                 defaults.units.defaultOn);
        QCOMPARE(FindControl<QRadioButton>(*window, "OptionA4")->isChecked(),
                 defaults.paperSize.defaultOn);
        QCOMPARE(SelectedText(*FindControl<QListWidget>(*window, "ListScannerRes")),
                 Latin1(defaults.scanRes.defaultText));
        QCOMPARE(SelectedText(*FindControl<QListWidget>(*window, "ListImageDepth")),
                 Latin1(defaults.imageDepth.defaultText));
        QCOMPARE(SelectedText(*FindControl<QListWidget>(*window, "ListPrintRes")),
                 Latin1(defaults.printRes.defaultText));
    }

    void calcHelpNamesTheTableDefaults_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("note"); // how its help line ends
        const RememberedChoices& defaults = kRememberedChoices;
        QTest::newRow("units") << (defaults.units.defaultOn ? "--mm" : "--in") << "(the default)";
        QTest::newRow("scanner resolution")
            << "--scan"
            << "(default " + Latin1(defaults.scanRes.defaultText) + ")";
        QTest::newRow("image depth") << "--depth"
                                     << "(default " + Latin1(defaults.imageDepth.defaultText) + ")";
        QTest::newRow("print resolution")
            << "--print"
            << "(default " + Latin1(defaults.printRes.defaultText) + ")";
        QTest::newRow("paper") << "--paper"
                               << (defaults.paperSize.defaultOn ? "(default A4)" : "(default A3)");
    }

    void calcHelpNamesTheTableDefaults() {
        QFETCH(QString, option);
        QFETCH(QString, note);
        QProcess calc;
        calc.start(QStringLiteral(QUORBIT_CALC_PATH), {QStringLiteral("--help")});
        QVERIFY(calc.waitForFinished(20000));
        QCOMPARE(calc.exitCode(), 0);
        const QStringList lines = QString::fromUtf8(calc.readAllStandardOutput()).split('\n');
        const auto line = std::find_if(lines.begin(), lines.end(), [&option](const QString& l) {
            return l.trimmed().startsWith(option + ' ');
        });
        QVERIFY2(line != lines.end(), qPrintable(option + " is not in the help"));
        QVERIFY2(line->trimmed().endsWith(note), qPrintable(*line));
    }
};

QUORBIT_GUI_TEST_MAIN(FirstStartDefaultsTest)
#include "FirstStartDefaultsTest.moc"
