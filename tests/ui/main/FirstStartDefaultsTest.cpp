// The first-run choices live in one table: a start with nothing stored and
// quorbit-calc's help both show the defaults that table gives, so a default
// changed there changes both, and one written anywhere else fails here.

#include "MainWindowFixture.h"
#include "tests/ui/FakePlatform.h"
#include "tests/ui/GuiTestMain.h"

#include "calc/Catalog.h"

#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>

using namespace quorbit;

namespace {

// Builds the QString from the view's pointer and its length, so the text needs no terminating null
// and takes exactly the view's characters.
QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// Gives the first selected item's text, or an empty QString when nothing is selected, so a list
// with no row chosen fails the comparison with the table's text instead of reading first() of an
// empty list.
QString SelectedText(const QListWidget& list) {
    const auto selected = list.selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

} // namespace

// Holds three checks against kRememberedChoices: the shown window at start, the calc program's
// --help output and the built manual page.
class FirstStartDefaultsTest : public QObject {
    Q_OBJECT

  private slots:
    // Each control is found by its object name: the two radio buttons are compared with defaultOn,
    // and the three lists with the text of their selected row.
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

    // The rows are built from the table when the test runs, so the expected endings follow any
    // change there; units and paper use defaultOn to pick what to expect, e.g. defaultOn true
    // gives the option "--mm" ending in "(the default)".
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

    // Runs the program at QUORBIT_CALC_PATH for each row, allows it 20 seconds and requires exit
    // code 0; the row's line is the first whose trimmed text starts with the option and a space,
    // so an option that merely begins with it does not match, and that line must end with the
    // note.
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

    // The manual page as built: its lists come from the catalog, but the
    // units and paper sentences are written by hand, and a default changed
    // in the table fails here until the page says it too.
    void manualNamesTheTableDefaults_data() {
        QTest::addColumn<QString>("option"); // how the option's entry starts
        QTest::addColumn<QString>("phrase"); // what its entry says of the default
        const RememberedChoices& defaults = kRememberedChoices;
        // The option column holds the raw troff text that opens the entry, escaped hyphens
        // included, and is matched with startsWith; the units entry names both options on one .BR
        // line.
        QTest::newRow("units") << R"(.BR \-\-mm ", " \-\-in)"
                               << (defaults.units.defaultOn ? "millimetres, the default"
                                                            : "inches, the default");
        QTest::newRow("scanner resolution")
            << R"(.BI \-\-scan)" << Latin1(defaults.scanRes.defaultText) + " (the default)";
        QTest::newRow("image depth")
            << R"(.BI \-\-depth)" << Latin1(defaults.imageDepth.defaultText) + " (the default)";
        QTest::newRow("print resolution")
            << R"(.BI \-\-print)" << Latin1(defaults.printRes.defaultText) + " by default";
        QTest::newRow("paper") << R"(.BI \-\-paper)"
                               << (defaults.paperSize.defaultOn ? "A4 by default"
                                                                : "A3 by default");
    }

    // The entry runs from the first line starting with the option up to, but not including, the
    // next ".TP" line, or to the file's end. Its lines are joined with spaces, so a phrase split
    // between two lines at a space still matches.
    void manualNamesTheTableDefaults() {
        QFETCH(QString, option);
        QFETCH(QString, phrase);
        QFile page(QStringLiteral(QUORBIT_CALC_MANUAL));
        QVERIFY(page.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lines = QString::fromUtf8(page.readAll()).split('\n');
        const auto start = std::find_if(lines.begin(), lines.end(), [&option](const QString& l) {
            return l.startsWith(option);
        });
        QVERIFY2(start != lines.end(), qPrintable(option + " is not in the manual page"));
        const auto end = std::find(start, lines.end(), QStringLiteral(".TP"));
        const QString entry = QStringList(start, end).join(' ');
        QVERIFY2(entry.contains(phrase), qPrintable(entry));
    }
};

QUORBIT_GUI_TEST_MAIN(FirstStartDefaultsTest)
#include "FirstStartDefaultsTest.moc"
