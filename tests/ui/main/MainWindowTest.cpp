// The main window's behaviour, driven as a user drives it, against a
// recording fake platform and a throw-away settings store.

#include "MainWindowFixture.h"
#include "tests/ui/FakePlatform.h"
#include "tests/ui/GuiTestMain.h"

#include "calc/Catalog.h"
#include "settings/StartupSettings.h"
#include "ui/main/MainWindow.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <memory>

using namespace quorbit;

using Stored = QMap<QString, QString>;

namespace {

// The texts keep a "\r\n" line break and are compared whole against the warnings that the platform
// recorded.
const QString kWidthMessage =
    QStringLiteral("You have not entered the Scan Area\r\nWidth, or your entry is invalid.");
const QString kHeightMessage =
    QStringLiteral("You have not entered the Scan Area\r\nHeight, or your entry is invalid.");

// The captions the Enter button writes, in the order it writes them.
const QStringList kResultCaptions{"TextFileDim",   "TextFileSizeKB", "TextFileSizeMB",
                                  "LabelFilesize", "TextPrintWidth", "TextPrintHeight",
                                  "LabelHeight2",  "LabelWidth2",    "LabelOrientation",
                                  "TextPercWidth", "TextPercHeight"};

// The order here matches the index of each button's signal spy in the Enter and Escape tests.
const QStringList kButtons{"CommandCalculate", "CommandHelp", "CommandAbout", "CommandClose"};

} // namespace

// init gives each test function a new platform and an empty settings folder. Each test then starts
// its own window with Start or directly.
class MainWindowTest : public QObject {
    Q_OBJECT

    FakePlatform platform_;
    // init replaces this directory, which deletes the previous one with everything written into
    // it.
    std::unique_ptr<QTemporaryDir> config_;
    std::unique_ptr<MainWindow> window_;

    template <typename T = QWidget> T* Find(const QString& name) const {
        return FindControl<T>(*window_, name);
    }

    // The text of the first selected item is returned, or an empty string when nothing is
    // selected, as with an unknown stored print resolution.
    static QString ListText(const QListWidget* list) {
        const auto selected = list->selectedItems();
        return selected.isEmpty() ? QString() : selected.first()->text();
    }

    // One WriteAll is made per key. A failed QVERIFY returns only from Store, so callers wrap it
    // in QUORBIT_CHECKED.
    static void Store(const Stored& stored) {
        for (auto it = stored.begin(); it != stored.end(); ++it) {
            QVERIFY(StartupSettings::WriteAll({{it.key(), it.value()}}));
        }
    }

    // A window started as the program starts it, shown and active.
    void Start(const Stored& stored = {}) {
        // Settings are written before the window exists, so Form_Load reads them.
        QUORBIT_CHECKED(Store(stored));
        window_ = std::make_unique<MainWindow>(platform_);
        QVERIFY(window_->Form_Load());
        window_->show();
        // The wait is for the window to be active, not just exposed, because the keyboard tests
        // need real focus.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    void Type(const QString& box, const QString& text) {
        // Focus is set first so that the keys take the same path as a user's typing.
        Find(box)->setFocus();
        QTest::keyClicks(Find(box), text);
    }

    void ClickListItem(const QString& listName, const QString& text) {
        auto* list = Find<QListWidget>(listName);
        // The match must be exact and unique. For example, "600" must not also match another
        // entry.
        const auto found = list->findItems(text, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        // Scrolling brings the item into the viewport; a click on an item scrolled out of view
        // would land outside the list.
        list->scrollToItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(found.first()).center());
        QCOMPARE(ListText(list), text);
    }

    QString FocusName() const {
        QWidget* focus = QApplication::focusWidget();
        return focus == nullptr ? QString() : focus->objectName();
    }

  private slots:
    void init() {
        platform_ = FakePlatform();
        config_ = std::make_unique<QTemporaryDir>();
        // The variable is set before any window reads its settings. encodeName converts the path
        // to the file system's encoding.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_->path()));
    }

    void cleanup() { window_.reset(); }

    void startupChoices_data() {
        QTest::addColumn<Stored>("stored");
        QTest::addColumn<bool>("millimetres");
        QTest::addColumn<bool>("a4");
        QTest::addColumn<QString>("scanRes");
        QTest::addColumn<QString>("imageDepth");
        QTest::addColumn<QString>("printRes");

        QTest::newRow("empty store") << Stored{} << true << true << "600"
                                     << "24"
                                     << "300";
        // Booleans are stored as text. Here "False" selects inches and A3.
        QTest::newRow("stored choices") << Stored{{"Units", "False"},
                                                  {"PaperSize", "False"},
                                                  {"ScanRes", "1200"},
                                                  {"ImageDepth", "8"},
                                                  {"PrintRes", "150"}}
                                        << false << false << "1200"
                                        << "8"
                                        << "150";
        // The rows below trace how a stored unit or paper text is read. "0", "-0.0" and any case
        // of "false" with blanks give false. "-1", "+2.5" and "true" give true. Empty or other
        // texts such as "no" or "1e0" keep the default, true.
        QTest::newRow("zero reads false")
            << Stored{{"Units", "0"}, {"PaperSize", "0"}} << false << false << "600"
            << "24"
            << "300";
        QTest::newRow("-1 and True read true")
            << Stored{{"Units", "-1"}, {"PaperSize", "True"}} << true << true << "600"
            << "24"
            << "300";
        QTest::newRow("empty texts")
            << Stored{{"Units", ""}, {"PaperSize", ""}} << true << true << "600"
            << "24"
            << "300";
        QTest::newRow("letter case, blanks, decimals")
            << Stored{{"Units", " fALSE "}, {"PaperSize", "-0.0"}} << false << false << "600"
            << "24"
            << "300";
        QTest::newRow("signed non-zero")
            << Stored{{"Units", "+2.5"}, {"PaperSize", " true"}} << true << true << "600"
            << "24"
            << "300";
        QTest::newRow("neither true nor false gives the default")
            << Stored{{"Units", "no"}, {"PaperSize", "1e0"}} << true << true << "600"
            << "24"
            << "300";
        // Unknown or empty list texts select 600, 24 and 300. An empty PrintRes also selects 300.
        QTest::newRow("unknown list texts fall back")
            << Stored{{"ScanRes", "333"}, {"ImageDepth", "16"}, {"PrintRes", ""}} << true << true
            << "600"
            << "24"
            << "300";
        QTest::newRow("empty list texts")
            << Stored{{"ScanRes", ""}, {"ImageDepth", ""}} << true << true << "600"
            << "24"
            << "300";
        // An unknown print resolution, unlike an empty one, leaves that list with nothing
        // selected.
        QTest::newRow("unknown print resolution stays unselected")
            << Stored{{"PrintRes", "24"}} << true << true << "600"
            << "24"
            << "";
    }

    void startupChoices() {
        QFETCH(Stored, stored);
        QUORBIT_CHECKED(Start(stored));
        QTEST(Find<QRadioButton>("OptionMm")->isChecked(), "millimetres");
        QCOMPARE(Find<QRadioButton>("OptionInches")->isChecked(),
                 !Find<QRadioButton>("OptionMm")->isChecked());
        QTEST(Find<QRadioButton>("OptionA4")->isChecked(), "a4");
        QCOMPARE(Find<QRadioButton>("OptionA3")->isChecked(),
                 !Find<QRadioButton>("OptionA4")->isChecked());
        QTEST(ListText(Find<QListWidget>("ListScannerRes")), "scanRes");
        QTEST(ListText(Find<QListWidget>("ListImageDepth")), "imageDepth");
        QTEST(ListText(Find<QListWidget>("ListPrintRes")), "printRes");
        // The members hold the texts as read, defaults included.
        QCOMPARE(window_->Units, stored.value("Units", "1"));
        QCOMPARE(window_->PrintRes, stored.value("PrintRes", "300"));
        // The width entry has focus at start, so typing goes there first.
        QCOMPARE(FocusName(), QStringLiteral("TextWidthz"));
        // The file-size label starts with its caption, not a warning.
        QCOMPARE(Find<QLabel>("LabelFilesize")->text(), QStringLiteral("File size"));
    }

    void listsFilledInOrder() {
        QUORBIT_CHECKED(Start());
        const auto items = [this](const char* name) {
            QStringList texts;
            auto* list = Find<QListWidget>(name);
            for (int row = 0; row < list->count(); ++row) {
                texts << list->item(row)->text();
            }
            return texts;
        };
        // The catalog's lists, whose items its own test holds fixed.
        const auto catalog = [](const auto& list) {
            QStringList texts;
            for (const std::string_view item : list) {
                // A string_view carries no terminator, so its size is passed explicitly.
                texts << QString::fromLatin1(item.data(), static_cast<qsizetype>(item.size()));
            }
            return texts;
        };
        QCOMPARE(items("ListScannerRes"), catalog(quorbit::kScannerResolutions));
        QCOMPARE(items("ListImageDepth"), catalog(quorbit::kImageDepths));
        QCOMPARE(items("ListPrintRes"), catalog(quorbit::kPrintResolutions));
    }

    void screenScale_data() {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("iLogX");
        QTest::addColumn<int>("pixelScale");
        // The scale is 1440 twips per inch divided by dpi, rounded half to even. For example, 1440
        // / 96 = 15, 1440 / 192 = 7.5 gives 8, and 1440 / 64 = 22.5 gives 22.
        QTest::newRow("96") << 96 << 96 << 15;
        QTest::newRow("120") << 120 << 120 << 12;
        QTest::newRow("144") << 144 << 144 << 10;
        QTest::newRow("192: 7.5 to the even 8") << 192 << 192 << 8;
        QTest::newRow("64: 22.5 to the even 22") << 64 << 64 << 22;
        QTest::newRow("0 counts as 96") << 0 << 96 << 15;
        QTest::newRow("negative counts as 96") << -120 << 96 << 15;
        QTest::newRow("beyond 16 bits counts as 96") << 40000 << 96 << 15;
        // At 3000 dpi, 1440 / 3000 is below one twip per pixel, so the 96 dpi values are used.
        QTest::newRow("no whole twip per pixel counts as 96") << 3000 << 96 << 15;
    }

    void screenScale() {
        QFETCH(int, dpi);
        // The dpi is set before the window is built, so Form_Load reads it.
        platform_.dpi = dpi;
        window_ = std::make_unique<MainWindow>(platform_);
        QVERIFY(window_->Form_Load());
        QTEST(int(window_->iLogX), "iLogX");
        QTEST(int(window_->PixelScale()), "pixelScale");
    }

    void centring_data() {
        QTest::addColumn<double>("spareWidth"); // screen minus window, in twips
        QTest::addColumn<double>("spareHeight");
        QTest::addColumn<int>("leftWin");
        QTest::addColumn<int>("topWin");
        // 195 twips give 97, which lands on pixel 6: LeftWin is read back.
        QTest::newRow("odd difference") << 195.0 << 3000.0 << 90 << 1500;
        QTest::newRow("half twip to even") << 2.5 << 3.5 << 0 << 0;
        // -45 halves to -22 (toward zero), pixel -1; a floor would give -2.
        QTest::newRow("window larger than screen") << -45.0 << -15.0 << -15 << 0;
        // Here 9000 / 2 = 4500 twips is pixel 300, which reads back as 4500.
        QTest::newRow("large screen") << 9000.0 << 6000.0 << 4500 << 3000;
    }

    void centring() {
        QFETCH(double, spareWidth);
        QFETCH(double, spareHeight);
        window_ = std::make_unique<MainWindow>(platform_);
        // The outer frame size is read before Form_Load, so the screen is exactly the window plus
        // the spare, converted at 15 twips per pixel.
        const QSize outer = window_->frameGeometry().size();
        platform_.screenTwips = {outer.width() * 15 + spareWidth,
                                 outer.height() * 15 + spareHeight};
        QVERIFY(window_->Form_Load());
        QTEST(int(window_->LeftWin()), "leftWin");
        QTEST(int(window_->TopWin()), "topWin");
        // The window's pixel position is the centring in twips divided by 15.
        QCOMPARE(window_->pos(), QPoint(window_->LeftWin() / 15, window_->TopWin() / 15));
    }

    void keyFilter_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("beeps");

        const int none = Qt::NoModifier;
        const int ctrl = Qt::ControlModifier;
        // The filter admits digits, "." and ":". Other printable keys and control characters such
        // as Backspace, Escape and Ctrl+V or Ctrl+X beep and are dropped. Delete and arrow keys
        // pass silently.
        QTest::newRow("digit") << "12" << 2 << int(Qt::Key_7) << "7" << none << "127" << 0;
        QTest::newRow("digit where the cursor is")
            << "12" << 0 << int(Qt::Key_7) << "7" << none << "712" << 0;
        QTest::newRow("full stop 46")
            << "12" << 2 << int(Qt::Key_Period) << "." << none << "12." << 0;
        QTest::newRow("colon 58") << "12" << 2 << int(Qt::Key_Colon) << ":" << none << "12:" << 0;
        QTest::newRow("slash 47") << "12" << 2 << int(Qt::Key_Slash) << "/" << none << "12" << 1;
        QTest::newRow("minus 45") << "12" << 2 << int(Qt::Key_Minus) << "-" << none << "12" << 1;
        QTest::newRow("semicolon 59")
            << "12" << 2 << int(Qt::Key_Semicolon) << ";" << none << "12" << 1;
        QTest::newRow("space") << "12" << 2 << int(Qt::Key_Space) << " " << none << "12" << 1;
        QTest::newRow("letter") << "12" << 2 << int(Qt::Key_A) << "a" << none << "12" << 1;
        QTest::newRow("non-ASCII letter")
            << "12" << 2 << int(Qt::Key_Eacute) << "\u00e9" << none << "12" << 1;
        QTest::newRow("Backspace 8")
            << "12" << 2 << int(Qt::Key_Backspace) << "\b" << none << "12" << 1;
        QTest::newRow("Escape 27")
            << "12" << 2 << int(Qt::Key_Escape) << "\x1b" << none << "12" << 1;
        QTest::newRow("Ctrl+V 22") << "12" << 2 << int(Qt::Key_V) << "\x16" << ctrl << "12" << 1;
        QTest::newRow("Ctrl+X 24") << "12" << 0 << int(Qt::Key_X) << "\x18" << ctrl << "12" << 1;
        QTest::newRow("Delete works")
            << "12" << 0 << int(Qt::Key_Delete) << "\x7f" << none << "2" << 0;
        QTest::newRow("arrow moves") << "12" << 2 << int(Qt::Key_Left) << "" << none << "12" << 0;
    }

    void keyFilter() {
        QFETCH(QString, start);
        QFETCH(int, cursor);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QUORBIT_CHECKED(Start());
        // The clipboard holds "99", so a paste that got through would show in the text.
        QGuiApplication::clipboard()->setText(QStringLiteral("99"));
        // Both entry boxes are run through the same case, with the beep count reset for each box.
        for (const char* name : {"TextWidthz", "TextHeightz"}) {
            platform_.beeps = 0;
            auto* box = Find<QLineEdit>(name);
            box->setFocus();
            box->setText(start);
            // Clearing the selection first means that the key acts at the cursor and replaces
            // nothing.
            box->setSelection(cursor, 0);
            box->setCursorPosition(cursor);
            // The event carries the text explicitly, so control characters arrive with their codes
            // as a keyboard sends them.
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key(key), text,
                                Qt::KeyboardModifiers(modifiers));
            QTEST(box->text(), "expected");
            QTEST(platform_.beeps, "beeps");
        }
    }

    void lengthLimit() {
        QUORBIT_CHECKED(Start());
        auto* width = Find<QLineEdit>("TextWidthz");
        QVERIFY(width->maxLength() > 4); // no limit before the first typed character
        Type("TextWidthz", "25.45");
        // The fifth character, "5", is refused once the limit of four applies.
        QCOMPARE(width->text(), QStringLiteral("25.4"));
        QCOMPARE(platform_.beeps, 0); // the box refuses the fifth, the filter does not beep
        QCOMPARE(width->maxLength(), 4);

        // A longer text that arrived before any typing is not cut, and takes no more.
        auto* height = Find<QLineEdit>("TextHeightz");
        // The text is set while no limit applies yet, before any typing.
        height->setText(QStringLiteral("123456"));
        Type("TextHeightz", "7");
        QCOMPARE(height->text(), QStringLiteral("123456"));
    }

    void staleResults_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("blanked");
        QTest::addColumn<bool>("resetsFileSize");

        // The sets nest. Paper choice blanks the percentages. Print resolution blanks print sizes
        // and percentages. Scan choices also blank file sizes and dimensions. Clicking an entry
        // box blanks everything, including orientation and side labels.
        const QStringList percentages{"TextPercWidth", "TextPercHeight"};
        const QStringList print = QStringList{"TextPrintWidth", "TextPrintHeight"} + percentages;
        const QStringList scan =
            print + QStringList{"TextFileSizeKB", "TextFileSizeMB", "TextFileDim"};
        const QStringList all =
            scan + QStringList{"LabelOrientation", "LabelHeight2", "LabelWidth2"};
        QTest::newRow("ListImageDepth_Click")
            << "ListImageDepth"
            << "select" << QStringList{"TextFileSizeKB", "TextFileSizeMB"} << false;
        QTest::newRow("OptionA3_Click") << "OptionA3"
                                        << "click" << percentages << false;
        QTest::newRow("OptionA4_Click") << "OptionA4"
                                        << "click" << percentages << false;
        QTest::newRow("ListPrintRes_Click") << "ListPrintRes"
                                            << "select" << print << false;
        QTest::newRow("OptionInches_Click") << "OptionInches"
                                            << "click" << scan << true;
        QTest::newRow("OptionMm_Click") << "OptionMm"
                                        << "click" << scan << true;
        QTest::newRow("ListScannerRes_Click") << "ListScannerRes"
                                              << "select" << scan << true;
        QTest::newRow("TextWidthz_Click") << "TextWidthz"
                                          << "click" << all << true;
        QTest::newRow("TextHeightz_Click") << "TextHeightz"
                                           << "click" << all << true;
        QTest::newRow("typing blanks nothing") << "TextHeightz"
                                               << "type" << QStringList{} << false;
    }

    void staleResults() {
        QFETCH(QString, control);
        QFETCH(QString, action);
        QFETCH(QStringList, blanked);
        QFETCH(bool, resetsFileSize);
        QUORBIT_CHECKED(Start());
        // An option can only become selected when its partner is.
        if (control == "OptionA4") {
            // The partner is clicked first, so the click on the control below changes the choice.
            QTest::mouseClick(Find("OptionA3"), Qt::LeftButton);
        } else if (control == "OptionMm") {
            QTest::mouseClick(Find("OptionInches"), Qt::LeftButton);
        }
        // A warning in LabelFilesize shows whether the change resets it to its caption.
        const QString warning = QStringLiteral("File size exceeds 5MB");
        for (const QString& name : kResultCaptions) {
            Find<QLabel>(name)->setText(QStringLiteral("x"));
        }
        Find<QLabel>("LabelFilesize")->setText(warning);

        if (action == "click") {
            QTest::mouseClick(Find(control), Qt::LeftButton);
        } else if (action == "select") {
            Find(control)->setFocus();
            // A Down key moves the list's selection. This is expected to blank results the same
            // way a click does.
            QTest::keyClick(Find(control), Qt::Key_Down);
        } else {
            Find(control)->setFocus();
            // Typing into an entry box leaves all results, because blanking comes from the click
            // into it.
            QTest::keyClicks(Find(control), QStringLiteral("5"));
        }

        for (const QString& name : kResultCaptions) {
            const QString expected = name == "LabelFilesize"
                                         ? (resetsFileSize ? QStringLiteral("File size") : warning)
                                         : (blanked.contains(name) ? QString() : "x");
            QCOMPARE(Find<QLabel>(name)->text(), expected);
        }
    }

    void enterButton_data() {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<bool>("millimetres");
        QTest::addColumn<QString>("scanRes");
        QTest::addColumn<QString>("imageDepth");
        QTest::addColumn<QString>("printRes");
        QTest::addColumn<QString>("widthAfter");
        QTest::addColumn<QString>("heightAfter");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<QStringList>("captions"); // in kResultCaptions order

        // Inches at 600 dpi give 7.4 × 600 = 4440 and 8.6 × 600 = 5160 pixels. At 300 dpi print
        // that is 14.8 by 17.2 inches.
        QTest::newRow("inches")
            << "7.4"
            << "8.6" << false << "600"
            << "24"
            << "300"
            << "7.4"
            << "8.6" << QStringList{}
            << QStringList{"4440 x 5160", "67120", "65.5", "File size exceeds 50MB", "14.8",
                           "17.2",        "H",     "W",    "Portrait Orientation",   "179",
                           "147"};
        // For example, 100 mm / 25.4 × 300 = 1181.1 and 150 mm gives 1771.7, shown as 1181 x 1772.
        // At 8 bits that is 2 092 732 bytes, or 2043.7 KB, shown as 2043.
        QTest::newRow("millimetres")
            << "100"
            << "150" << true << "300"
            << "8"
            << "200"
            << "100"
            << "150" << QStringList{}
            << QStringList{"1181 x 1772",          "2043", "2", "File size", "150", "226", "H", "W",
                           "Portrait Orientation", "71",   "76"};
        // Neither "1:30" nor "." reads as a number. Both boxes are emptied and both warnings
        // shown, in width then height order.
        QTest::newRow("two entries that are no numbers")
            << "1:30"
            << "." << true << "600"
            << "24"
            << "300"
            << ""
            << "" << QStringList{kWidthMessage, kHeightMessage}
            << QStringList{"", "", "", "File size", "", "", "W", "H", "Landscape Orientation",
                           "", ""};
        // A width of 0 is warned about but stays in its box.
        QTest::newRow("zero width is kept")
            << "0"
            << "5" << false << "600"
            << "24"
            << "300"
            << "0"
            << "5" << QStringList{kWidthMessage}
            << QStringList{"", "", "", "File size", "", "", "H", "W", "Portrait Orientation",
                           "", ""};
    }

    void enterButton() {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(bool, millimetres);
        QFETCH(QString, scanRes);
        QFETCH(QString, imageDepth);
        QFETCH(QString, printRes);
        QFETCH(QString, widthAfter);
        QFETCH(QString, heightAfter);
        QFETCH(QStringList, captions);
        QUORBIT_CHECKED(Start());
        Type("TextWidthz", width);
        Type("TextHeightz", height);
        if (!millimetres) {
            QTest::mouseClick(Find("OptionInches"), Qt::LeftButton);
        }
        QUORBIT_CHECKED(ClickListItem("ListScannerRes", scanRes));
        QUORBIT_CHECKED(ClickListItem("ListImageDepth", imageDepth));
        QUORBIT_CHECKED(ClickListItem("ListPrintRes", printRes));
        // An old result is written so the test can see that it stays shown while a warning is up.
        Find<QLabel>("TextFileDim")->setText(QStringLiteral("earlier"));

        // While a box is up: orientation blank, flagged boxes empty, old results shown.
        QStringList seen;
        // The platform runs this while a warning box is up, so the state is recorded at that
        // moment.
        platform_.whileWarningShown = [&] {
            seen << Find<QLabel>("LabelOrientation")->text() + "|" +
                        Find<QLineEdit>("TextWidthz")->text() + "|" +
                        Find<QLineEdit>("TextHeightz")->text() + "|" +
                        Find<QLabel>("TextFileDim")->text();
        };
        QTest::mouseClick(Find("CommandCalculate"), Qt::LeftButton);

        QTEST(platform_.warnings, "warnings");
        // Each warning adds its title followed by "|", so the joined titles repeat once per
        // warning.
        QCOMPARE(platform_.warningTitles,
                 QStringLiteral("Missing or invalid Entry|").repeated(platform_.warnings.size()));
        for (const QString& state : seen) {
            // While a warning is up, the orientation label holds a single space, the entry boxes
            // already show their cleared or kept texts, and the earlier result is unchanged.
            QCOMPARE(state, " |" + widthAfter + "|" + heightAfter + "|earlier");
        }
        QCOMPARE(Find<QLineEdit>("TextWidthz")->text(), widthAfter);
        QCOMPARE(Find<QLineEdit>("TextHeightz")->text(), heightAfter);
        for (int i = 0; i < kResultCaptions.size(); ++i) {
            QCOMPARE(Find<QLabel>(kResultCaptions[i])->text(), captions[i]);
        }
    }

    // A result too wide for its box can be read whole in its tooltip; one
    // that fits has none, and a blanked box drops it.
    void longResultsHaveTooltips() {
        QUORBIT_CHECKED(Start());
        // The largest entries and list choices make results too wide for their boxes.
        Type("TextWidthz", "9999");
        Type("TextHeightz", "9999");
        QTest::mouseClick(Find("OptionInches"), Qt::LeftButton);
        QUORBIT_CHECKED(ClickListItem("ListScannerRes", "19200"));
        QUORBIT_CHECKED(ClickListItem("ListImageDepth", "48"));
        QUORBIT_CHECKED(ClickListItem("ListPrintRes", "50"));
        QTest::mouseClick(Find("CommandCalculate"), Qt::LeftButton);

        for (const char* name : {"TextFileSizeKB", "TextFileDim"}) {
            auto* box = Find<QLabel>(name);
            QVERIFY(box->fontMetrics().horizontalAdvance(box->text()) >
                    box->contentsRect().width());
            QCOMPARE(box->toolTip(), box->text());
        }
        QCOMPARE(Find<QLabel>("TextFileSizeKB")->toolTip(), QStringLiteral("215956802160000"));
        QCOMPARE(Find<QLabel>("LabelOrientation")->toolTip(), QString());

        // Clicking the width box blanks every result, and the tooltip goes with the text.
        QTest::mouseClick(Find("TextWidthz"), Qt::LeftButton);
        QCOMPARE(Find<QLabel>("TextFileSizeKB")->text(), QString());
        QCOMPARE(Find<QLabel>("TextFileSizeKB")->toolTip(), QString());
    }

    void enterKey_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("pressed");
        // Return and the keypad's Enter key are both covered.
        const int enter = Qt::Key_Return;
        QTest::newRow("TextWidthz") << "TextWidthz" << enter << "CommandCalculate";
        QTest::newRow("TextHeightz keypad")
            << "TextHeightz" << int(Qt::Key_Enter) << "CommandCalculate";
        QTest::newRow("ListScannerRes") << "ListScannerRes" << enter << "CommandCalculate";
        QTest::newRow("ListImageDepth") << "ListImageDepth" << enter << "CommandCalculate";
        QTest::newRow("ListPrintRes") << "ListPrintRes" << enter << "CommandCalculate";
        QTest::newRow("OptionMm") << "OptionMm" << enter << "CommandCalculate";
        QTest::newRow("OptionA4") << "OptionA4" << enter << "CommandCalculate";
        QTest::newRow("CommandCalculate") << "CommandCalculate" << enter << "CommandCalculate";
        QTest::newRow("CommandHelp") << "CommandHelp" << enter << "CommandHelp";
        QTest::newRow("CommandAbout") << "CommandAbout" << enter << "CommandAbout";
        QTest::newRow("CommandClose") << "CommandClose" << enter << "CommandClose";
    }

    void enterKey() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QString, pressed);
        QUORBIT_CHECKED(Start());
        Find(focus)->setFocus();
        QCOMPARE(FocusName(), focus);
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (const QString& name : kButtons) {
            spies.push_back(
                std::make_unique<QSignalSpy>(Find<QPushButton>(name), &QPushButton::clicked));
        }
        // This counts whether the width box itself reacted to Enter.
        QSignalSpy returnPressed(Find<QLineEdit>("TextWidthz"), &QLineEdit::returnPressed);
        // The key goes to whichever widget has focus, as a keyboard would send it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        for (int i = 0; i < kButtons.size(); ++i) {
            // Exactly one button, the expected one, is pressed.
            QCOMPARE(spies[i]->count(), kButtons[i] == pressed ? 1 : 0);
        }
        QCOMPARE(returnPressed.count(), 0); // the focused control never sees Enter
    }

    void accessKeys_data() {
        QTest::addColumn<Stored>("stored");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("control");
        // Starting on inches and A3 lets Alt+M and Alt+4 move to the other option; an option that
        // is already chosen would not change.
        const Stored inchesA3{{"Units", "False"}, {"PaperSize", "False"}};
        QTest::newRow("Alt+E") << Stored{} << int(Qt::Key_E) << "CommandCalculate";
        QTest::newRow("Alt+H") << Stored{} << int(Qt::Key_H) << "CommandHelp";
        QTest::newRow("Alt+A") << Stored{} << int(Qt::Key_A) << "CommandAbout";
        QTest::newRow("Alt+C") << Stored{} << int(Qt::Key_C) << "CommandClose";
        QTest::newRow("Alt+M") << inchesA3 << int(Qt::Key_M) << "OptionMm";
        QTest::newRow("Alt+I") << Stored{} << int(Qt::Key_I) << "OptionInches";
        QTest::newRow("Alt+4") << inchesA3 << int(Qt::Key_4) << "OptionA4";
        QTest::newRow("Alt+3") << Stored{} << int(Qt::Key_3) << "OptionA3";
    }

    void accessKeys() {
        QFETCH(Stored, stored);
        QFETCH(int, key);
        QFETCH(QString, control);
        QUORBIT_CHECKED(Start(stored));
        auto* button = Find<QAbstractButton>(control);
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        // The Alt key goes to the focused width entry. Its filter must not see the key.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);
        // An option is chosen at once, so an Enter right after it sees the choice.
        if (button->isCheckable()) {
            QVERIFY(button->isChecked());
            QCOMPARE(QApplication::focusWidget(), button);
        }
        // The clicked signal may come after the check above, so it is waited for.
        QTRY_COMPARE(clicked.count(), 1);
        if (button->isCheckable()) {
            QVERIFY(button->isChecked());
        }
        QCOMPARE(platform_.beeps, 0); // the entry box's filter never saw the key
    }

    void escapePressesNothing_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("beeps");
        QTest::newRow("TextWidthz") << "TextWidthz" << 1; // Escape is a character there
        QTest::newRow("ListScannerRes") << "ListScannerRes" << 0;
        QTest::newRow("OptionA4") << "OptionA4" << 0;
        QTest::newRow("CommandClose") << "CommandClose" << 0;
    }

    void escapePressesNothing() {
        QFETCH(QString, focus);
        QUORBIT_CHECKED(Start());
        Find(focus)->setFocus();
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (const QString& name : kButtons) {
            spies.push_back(
                std::make_unique<QSignalSpy>(Find<QPushButton>(name), &QPushButton::clicked));
        }
        // Escape is sent with its character, so the entry box's filter treats it as a typed key.
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_Escape,
                            QStringLiteral("\x1b"), Qt::NoModifier);
        QTest::qWait(150); // longer than an animated click
        for (const auto& spy : spies) {
            QCOMPARE(spy->count(), 0);
        }
        QVERIFY(window_->isVisible());
        QTEST(platform_.beeps, "beeps");
    }

    void focusOrder_data() {
        QTest::addColumn<Stored>("stored");
        QTest::addColumn<QStringList>("order");
        // Two rows cover Tab order when each option pair is entered: focus lands on the selected
        // button of the pair.
        QTest::newRow("millimetres, A4")
            << Stored{}
            << QStringList{"TextWidthz",     "TextHeightz",  "CommandCalculate", "ListScannerRes",
                           "ListImageDepth", "OptionA4",     "OptionMm",         "CommandHelp",
                           "CommandAbout",   "CommandClose", "ListPrintRes"};
        QTest::newRow("inches, A3: each pair entered at its selected button")
            << Stored{{"Units", "False"}, {"PaperSize", "False"}}
            << QStringList{"TextWidthz",     "TextHeightz",  "CommandCalculate", "ListScannerRes",
                           "ListImageDepth", "OptionA3",     "OptionInches",     "CommandHelp",
                           "CommandAbout",   "CommandClose", "ListPrintRes"};
    }

    void focusOrder() {
        QFETCH(Stored, stored);
        QFETCH(QStringList, order);
        QUORBIT_CHECKED(Start(stored));
        QCOMPARE(FocusName(), order.first());
        // One Tab per entry is pressed, so the last press wraps from the last stop back to the
        // first.
        for (int i = 1; i <= order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(FocusName(), order[i % order.size()]);
        }
        // Focus starts back on the first stop, so Shift+Tab walks the list in reverse from its end
        // down to the first.
        for (int i = order.size() - 1; i >= 0; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(FocusName(), order[i]);
        }
    }

    void arrowsWithinPair_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        // With two buttons in a pair, any arrow moves both focus and choice to the other one.
        QTest::newRow("A4 right") << "OptionA4" << int(Qt::Key_Right) << "OptionA3";
        QTest::newRow("A4 left") << "OptionA4" << int(Qt::Key_Left) << "OptionA3";
        QTest::newRow("A4 down") << "OptionA4" << int(Qt::Key_Down) << "OptionA3";
        QTest::newRow("Mm up") << "OptionMm" << int(Qt::Key_Up) << "OptionInches";
    }

    void arrowsWithinPair() {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        QUORBIT_CHECKED(Start());
        Find(from)->setFocus();
        QTest::keyClick(Find(from), Qt::Key(key));
        QCOMPARE(FocusName(), to);
        QVERIFY(Find<QRadioButton>(to)->isChecked());
        // The same key moves back, so the pair wraps around in both directions.
        QTest::keyClick(Find(to), Qt::Key(key));
        QCOMPARE(FocusName(), from);
        QVERIFY(Find<QRadioButton>(from)->isChecked());
    }

    void closingStoresChoices_data() {
        QTest::addColumn<QString>("means");
        QTest::newRow("Close button") << "button";
        QTest::newRow("Alt+C") << "access key";
        QTest::newRow("close box") << "close";
    }

    void closingStoresChoices() {
        QFETCH(QString, means);
        QUORBIT_CHECKED(Start());
        // Choices that differ from the defaults are made, so the test can tell stored values from
        // defaults.
        QTest::mouseClick(Find("OptionInches"), Qt::LeftButton);
        QTest::mouseClick(Find("OptionA3"), Qt::LeftButton);
        QUORBIT_CHECKED(ClickListItem("ListScannerRes", "1200"));
        QUORBIT_CHECKED(ClickListItem("ListImageDepth", "8"));
        QUORBIT_CHECKED(ClickListItem("ListPrintRes", "150"));
        if (means == "button") {
            QTest::mouseClick(Find("CommandClose"), Qt::LeftButton);
        } else if (means == "access key") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        } else {
            // close() takes the same close-event path as the window's close box.
            window_->close();
        }
        // The wait allows for a close that happens after the click's event is handled.
        QTRY_VERIFY(!window_->isVisible());

        const Stored expected{{"Units", "False"},
                              {"PaperSize", "False"},
                              {"ScanRes", "1200"},
                              {"ImageDepth", "8"},
                              {"PrintRes", "150"}};
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            // The "absent" fallback tells a missing key apart from an empty stored text.
            QCOMPARE(StartupSettings::ReadAll().Read(it.key(), "absent"), it.value());
        }
        // The members are also updated to the stored texts.
        QCOMPARE(window_->Units, QStringLiteral("False"));
        QCOMPARE(window_->ScanRes, QStringLiteral("1200"));

        // A later start restores them.
        QUORBIT_CHECKED(Start());
        QVERIFY(Find<QRadioButton>("OptionInches")->isChecked());
        QVERIFY(Find<QRadioButton>("OptionA3")->isChecked());
        QCOMPARE(ListText(Find<QListWidget>("ListScannerRes")), QStringLiteral("1200"));
        QCOMPARE(ListText(Find<QListWidget>("ListImageDepth")), QStringLiteral("8"));
        QCOMPARE(ListText(Find<QListWidget>("ListPrintRes")), QStringLiteral("150"));
    }

    void closingWithoutPrintResolution() {
        // An unknown print resolution starts with nothing selected, and closing stores an empty
        // text for it.
        QUORBIT_CHECKED(Start({{"PrintRes", "24"}}));
        window_->close();
        QCOMPARE(StartupSettings::ReadAll().Read("PrintRes", "absent"), QString());
        // The default choices are stored as "True".
        QCOMPARE(StartupSettings::ReadAll().Read("Units", "absent"), QStringLiteral("True"));
        QCOMPARE(StartupSettings::ReadAll().Read("PaperSize", "absent"), QStringLiteral("True"));
    }

    void closingClosesHelpPages() {
        QUORBIT_CHECKED(Start());
        QTest::mouseClick(Find("CommandHelp"), Qt::LeftButton);
        // This counts visible top-level windows whose objectName begins with FormHelp.
        const auto openHelp = [] {
            int open = 0;
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                open += widget->objectName().startsWith("FormHelp") && widget->isVisible();
            }
            return open;
        };
        QTRY_COMPARE(openHelp(), 1);
        window_->close();
        // Closing the main window also closes its help pages and still stores the choices.
        QTRY_COMPARE(openHelp(), 0);
        QCOMPARE(StartupSettings::ReadAll().Read("Units", "absent"), QStringLiteral("True"));
    }

    // What the running instance does when a later start asks for it.
    void bringToFrontRestoresMinimised() {
        QUORBIT_CHECKED(Start());
        window_->showMinimized();
        QTRY_VERIFY(window_->isMinimized());
        window_->BringToFront("token-1");
        QVERIFY(!window_->isMinimized());
        QVERIFY(window_->isVisible());
        // BringToFront sets the activation token in the environment.
        QCOMPARE(qgetenv("XDG_ACTIVATION_TOKEN"), QByteArray("token-1"));
        // Unsetting the token keeps it from reaching later test functions.
        qunsetenv("XDG_ACTIVATION_TOKEN");
    }

    void secondInstanceStoresNothing() {
        QUORBIT_CHECKED(Store({{"Units", "False"}, {"ScanRes", "1200"}}));
        // The platform reports that another instance is already running.
        platform_.otherInstance = true;
        window_ = std::make_unique<MainWindow>(platform_);
        // Form_Load stops early and shows no window. The lists stay empty and nothing is written,
        // so PaperSize is still absent.
        QVERIFY(!window_->Form_Load());
        QVERIFY(!window_->isVisible());
        QCOMPARE(Find<QListWidget>("ListScannerRes")->count(), 0); // no later step ran
        QCOMPARE(StartupSettings::ReadAll().Read("Units", "absent"), QStringLiteral("False"));
        QCOMPARE(StartupSettings::ReadAll().Read("ScanRes", "absent"), QStringLiteral("1200"));
        QCOMPARE(StartupSettings::ReadAll().Read("PaperSize", "absent"), QStringLiteral("absent"));
    }
};

// QUORBIT_GUI_TEST_MAIN expands to the main function that runs this test class.
QUORBIT_GUI_TEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
