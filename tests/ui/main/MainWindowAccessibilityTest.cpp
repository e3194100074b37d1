// The main window as assistive technology sees it: every control a user can
// operate, and every result box, has a name; result boxes carry their value.

#include "MainWindowFixture.h"
#include "tests/ui/FakePlatform.h"
#include "tests/ui/GuiTestMain.h"

#include "ui/main/MainWindow.h"

#include <QAccessible>
#include <QLineEdit>
#include <QRadioButton>

#include <array>
#include <functional>

using namespace quorbit;

// Each test function gets its own window from the base class's init, so the typing done by one
// value check cannot leak into the next row.
class MainWindowAccessibilityTest : public ShownMainWindowTestCase {
    Q_OBJECT

    QAccessibleInterface* Accessible(const char* name) const {
        // The search runs through all descendants by objectName. A missing control gives null here
        // instead of ending the run, so the caller's QVERIFY reports it as a plain test failure.
        QWidget* control = window_->findChild<QWidget*>(QLatin1String(name));
        return control == nullptr ? nullptr : QAccessible::queryAccessibleInterface(control);
    }

  private slots:
    // Walks the whole tree: buttons, options, entry boxes, lists, frames and
    // every text shown (result boxes included) must be named, even while the
    // results are still blank.
    void everyControlInTheTreeIsNamed() {
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window_.get());
        QVERIFY(root != nullptr);
        QCOMPARE(root->text(QAccessible::Name), QStringLiteral("Quorbit"));
        // Roles a user operates or reads. Any node with one of these roles, at any depth, must
        // carry a non-blank name.
        const QList<QAccessible::Role> mustBeNamed{
            QAccessible::PushButton, QAccessible::RadioButton, QAccessible::EditableText,
            QAccessible::List,       QAccessible::StaticText,  QAccessible::Grouping};
        int named = 0;
        // The walker is held in a std::function because it calls itself, and a lambda declared
        // with auto cannot refer to itself by name.
        std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
            for (int i = 0; i < node->childCount(); ++i) {
                QAccessibleInterface* child = node->child(i);
                // Some interfaces report children they cannot build. Those are skipped instead of
                // being dereferenced.
                if (child == nullptr) {
                    continue;
                }
                if (mustBeNamed.contains(child->role())) {
                    // The objectName goes into the failure message so a maintainer can see which
                    // control lacks a name; a node without a backing object is labelled as such.
                    const QString who = child->object() != nullptr ? child->object()->objectName()
                                                                   : QStringLiteral("(no object)");
                    // A failing QVERIFY2 here only returns from the current lambda call, so the
                    // walk goes on through the remaining nodes.
                    QVERIFY2(!child->text(QAccessible::Name).trimmed().isEmpty(),
                             qPrintable(who + QStringLiteral(" has no accessible name")));
                    ++named;
                }
                // The walk recurses into every child, named or not, because controls sit inside
                // frames and other containers.
                walk(child);
            }
        };
        walk(root);
        // This ends the test if any check inside the walk failed, before the count is reported.
        QVERIFY(!QTest::currentTestFailed());
        // All 41 controls and frames below the window are reached by the walk.
        QVERIFY2(named >= 41, qPrintable(QString::number(named)));
    }

    void resultBoxesAnnounceTheirValue_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value"); // after the worked example
        // The values are those of the inches case in the behaviour test, a 7.4 by 8.6 entry at 600
        // dpi scan, 24 bits and 300 dpi print. For example, 7.4 × 600 = 4440 and 8.6 × 600 = 5160
        // pixels, and 4440 / 300 = 14.8 inches of print width.
        const std::array<std::array<const char*, 3>, 6> boxes{{
            {"TextFileDim", "Pixel dimensions (W x H)", "4440 x 5160"},
            {"TextFileSizeKB", "File size in KB", "67120"},
            {"TextFileSizeMB", "File size in MB", "65.5"},
            {"TextPrintWidth", "Maximum print width", "14.8"},
            {"LabelOrientation", "Print orientation", "Portrait Orientation"},
            {"LabelWidth2", "Print side of the first percentage", "W"},
        }};
        for (const auto& [control, name, value] : boxes) {
            QTest::newRow(control) << control << name << value;
        }
    }

    void resultBoxesAnnounceTheirValue() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QAccessibleInterface* box = Accessible(qPrintable(control));
        QVERIFY(box != nullptr);
        QCOMPARE(box->text(QAccessible::Name), name);
        // Before any calculation each result box announces its name with an empty value.
        QCOMPARE(box->text(QAccessible::Value), QString());

        // Only the unit is changed. The lists keep the selections they started with, which the
        // expected values above depend on.
        QTest::mouseClick(window_->findChild<QRadioButton*>(QStringLiteral("OptionInches")),
                          Qt::LeftButton);
        auto* width = window_->findChild<QLineEdit*>(QStringLiteral("TextWidthz"));
        auto* height = window_->findChild<QLineEdit*>(QStringLiteral("TextHeightz"));
        QTest::keyClicks(width, QStringLiteral("7.4"));
        QTest::keyClicks(height, QStringLiteral("8.6"));
        // Return in the height box presses the Enter button, so this runs the calculation.
        QTest::keyClick(height, Qt::Key_Return);

        QCOMPARE(box->text(QAccessible::Value), value);
        // Once a result is shown, the name carries it too, joined by ": ". For example, "File size
        // in MB: 65.5".
        QCOMPARE(box->text(QAccessible::Name), name + QStringLiteral(": ") + value);
    }

    void entriesAndListsSayWhatTheyHold_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        // Entry boxes and lists take descriptive names. The button keeps its own caption as its
        // name.
        const std::array<std::array<const char*, 2>, 6> names{{
            {"TextWidthz", "Scan area width"},
            {"TextHeightz", "Scan area height"},
            {"ListScannerRes", "Scan resolution (dpi)"},
            {"ListImageDepth", "Image depth (bits)"},
            {"ListPrintRes", "Minimum acceptable print resolution (dpi)"},
            {"CommandCalculate", "Enter"}, // a button keeps its caption
        }};
        for (const auto& [control, name] : names) {
            QTest::newRow(control) << control << name;
        }
    }

    void entriesAndListsSayWhatTheyHold() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QAccessibleInterface* node = Accessible(qPrintable(control));
        QVERIFY(node != nullptr);
        QCOMPARE(node->text(QAccessible::Name), name);
    }
};

QUORBIT_GUI_TEST_MAIN(MainWindowAccessibilityTest)
#include "MainWindowAccessibilityTest.moc"
