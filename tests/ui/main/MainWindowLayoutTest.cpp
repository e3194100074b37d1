// The main window as it looks: every text fits its control, only the listed
// controls overlap (and stack as listed), the window's own settings, and the
// look of the result boxes.

#include "MainWindowFixture.h"
#include "tests/ui/FakePlatform.h"
#include "tests/ui/GuiTestMain.h"

#include "ui/main/MainWindow.h"
#include "ui/main/MainWindowLayout.h"
#include "ui/platform/ScreenScale.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace quorbit;

// Each test function works on a new shown window from the base class. The checks compare geometry
// and pixels against the control table and the style's own metrics.
class MainWindowLayoutTest : public ShownMainWindowTestCase {
    Q_OBJECT

    template <typename T = QWidget> T* Find(const QString& name) const {
        return FindControl<T>(*window_, name);
    }

    // The rectangle a control has for its text, by the style's own measure.
    static QRect TextRoom(QWidget* control) {
        // For a push button, the room is the style's contents rectangle, which lies inside the
        // bevel and margins.
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            QStyleOptionButton option;
            option.initFrom(button);
            return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        }
        if (auto* radio = qobject_cast<QRadioButton*>(control)) {
            QStyleOptionButton option;
            option.initFrom(radio);
            QRect room =
                radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
            // The contents rectangle is clipped to the button, so the room never counts space
            // beyond the widget's own edges.
            return room.intersected(radio->rect());
        }
        if (auto* box = qobject_cast<QLineEdit*>(control)) {
            QStyleOptionFrame option;
            option.initFrom(box);
            // initFrom leaves lineWidth unset. The style needs the frame width to place the
            // contents rectangle inside the border.
            option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
            const QRect room =
                box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
            return room.adjusted(2, 0, -2, 0); // the line edit's own side margins
        }
        if (auto* list = qobject_cast<QListWidget*>(control)) {
            // A list's text room is its viewport, which excludes the frame and the scroll bar.
            return list->viewport()->geometry();
        }
        if (auto* frame = qobject_cast<QGroupBox*>(control)) {
            // The caption indent plus padding is taken off both sides. A frame caption must fit
            // between them.
            const int side = kFrameCaptionIndent + kFrameCaptionPadding;
            return frame->rect().adjusted(side, 0, -side, 0);
        }
        // Any other control is measured as a label, inside its frame and margins.
        return static_cast<QLabel*>(control)->contentsRect();
    }

    // Relative luminance and contrast ratio of two colours (WCAG 2).
    static double Luminance(const QColor& c) {
        const auto channel = [](double v) {
            // The sRGB channel is linearised, with 0.03928 as the switch between the linear and
            // power parts. For example, a channel of 1.0 stays 1.0 and 0.0 stays 0.0.
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    }

    static double ContrastRatio(const QColor& a, const QColor& b) {
        const double la = Luminance(a);
        const double lb = Luminance(b);
        // The result is the same whichever colour comes first, and it runs from 1 to 21. White on
        // black gives (1 + 0.05) / (0 + 0.05) = 21.
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }

  private slots:
    void textFits_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text"); // empty: the control's own caption

        // Only rows with a caption are added here. Their empty text column tells textFits to
        // measure the control's own caption.
        for (const ControlRow& row : kMainWindowControls) {
            if (row.caption[0] != '\0') {
                QTest::newRow(row.name) << row.name << QString();
            }
        }
        // Texts the program writes into the caption-less labels and the widest
        // typed and listed texts.
        const std::pair<const char*, const char*> written[] = {
            {"LabelFilesize", "File size exceeds 100MB"},
            {"LabelFilesize", "File size exceeds 10GB"},
            {"LabelOrientation", "Landscape Orientation"},
            {"LabelOrientation", "Portrait Orientation"},
            {"LabelWidth2", "W"},
            {"LabelHeight2", "W"},
            {"TextWidthz", "8888"},
            {"TextHeightz", "8888"},
            {"ListScannerRes", "19200"},
            {"ListImageDepth", "48"},
            {"ListPrintRes", "2000"},
        };
        for (const auto& [control, text] : written) {
            // addRow formats the row name from control and text, so the two LabelFilesize rows get
            // distinct names.
            QTest::addRow("%s %s", control, text) << control << text;
        }
    }

    void textFits() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QWidget* widget = Find(control);
        if (text.isEmpty()) {
            // Buttons and labels keep their caption in "text", while group boxes keep theirs in
            // "title". The second lookup covers frames.
            text = widget->property("text").toString();
            if (text.isEmpty()) {
                text = widget->property("title").toString();
            }
        }
        QVERIFY(!text.isEmpty());
        QFont font = widget->font();
        // The font is set bold or not bold explicitly, so only frames are measured bold whatever
        // the control's own font says.
        font.setBold(qobject_cast<QGroupBox*>(widget) != nullptr); // frame captions are bold
        // TextShowMnemonic measures an "&" as the underline it draws, not as a character, so
        // access-key markers add no width.
        const QSize needed = QFontMetrics(font).size(Qt::TextShowMnemonic, text);
        const QRect room = TextRoom(widget);
        QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                 qPrintable(QStringLiteral("%1 needs %2x%3, has %4x%5")
                                .arg(text)
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(room.width())
                                .arg(room.height())));
    }

    // Only the listed controls overlap, the first of each pair in front.
    void overlapsAndStacking() {
        // Each pair is written front first, back second, which is the order in which overlaps are
        // recorded below.
        const QList<QPair<QString, QString>> listed{
            {"OptionA4", "LabelPercentage"},      {"OptionA3", "LabelPercentage"},
            {"TextPercWidth", "LabelPercentage"}, {"TextPercHeight", "LabelPercentage"},
            {"LabelWidth2", "LabelPercentage"},   {"ListImageDepth", "LabelDepth"},
            {"LabelDepth", "LabelImage"},         {"LabelDpi", "Label1Res2"},
            {"Label1Res2", "LabelScanRes"},       {"TextFileDim", "LabelDim"},
            {"OptionInches", "OptionMm"}};
        // Overlap is checked only among siblings. Each frame's direct children are compared with
        // each other, and the frames themselves with the window's other children.
        QList<QWidget*> parents{window_.get()};
        for (QGroupBox* frame : window_->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
            parents << frame;
        }
        int overlaps = 0;
        for (QWidget* parent : parents) {
            const QList<QWidget*> siblings =
                parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly); // back to front
            for (int back = 0; back < siblings.size(); ++back) {
                for (int front = back + 1; front < siblings.size(); ++front) {
                    // Geometries are in the parent's coordinates. Rectangles that merely touch do
                    // not count as overlapping.
                    if (!siblings[front]->geometry().intersects(siblings[back]->geometry())) {
                        continue;
                    }
                    ++overlaps;
                    // A later sibling is drawn above an earlier one, so it is taken as the front
                    // of the pair.
                    const QPair<QString, QString> pair{siblings[front]->objectName(),
                                                       siblings[back]->objectName()};
                    QVERIFY2(listed.contains(pair),
                             qPrintable(pair.first + " in front of " + pair.second));
                }
            }
        }
        // Every overlap found must be listed, and the count must equal the list's size. Together
        // these also prove that every listed pair really overlaps, and does so once.
        QCOMPARE(overlaps, listed.size());
    }

    // The one table is whole: unique names, frames before their controls,
    // each result written to exactly one control, thirteen Tab stops, and a
    // control of its row's kind behind every name.
    void controlTableIsWhole() {
        QSet<QString> names;
        QSet<int> focusStops;
        int results = 0;
        for (const ControlRow& row : kMainWindowControls) {
            QVERIFY2(!names.contains(row.name), row.name);
            if (row.frame != nullptr) {
                // A frame's row must come before the rows of its controls. The control must also
                // be built as that frame's child.
                QVERIFY2(names.contains(row.frame), row.name);
                QCOMPARE(Find(row.name)->parentWidget()->objectName(), QString(row.frame));
            }
            names << row.name;
            // A focusStop of zero or less means the control is no Tab stop. Positive stops must
            // not repeat.
            if (row.focusStop > 0) {
                QVERIFY2(!focusStops.contains(row.focusStop), row.name);
                focusStops << row.focusStop;
            }
            if (row.result != nullptr) {
                ++results;
                // Every row that writes a result must be a label.
                QVERIFY2(Find<QLabel>(row.name) != nullptr, row.name);
            }
            // A result is blanked on some change; a choice blanks something.
            QCOMPARE(row.result != nullptr, row.blankedOn != kNoChange);
            // The names are indexed by int(row.kind), so this array must follow ControlKind's
            // enumerator order. The last two kinds both map to QLabel.
            const char* kinds[] = {"QGroupBox", "QPushButton", "QRadioButton", "QListWidget",
                                   "QLineEdit", "QLabel",      "QLabel"};
            QVERIFY2(Find(row.name)->inherits(kinds[int(row.kind)]), row.name);
        }
        // Eleven result rows match the eleven captions that the behaviour test expects the Enter
        // button to write.
        QCOMPARE(results, 11);
        // The stops must be exactly 1 to 13, with no gap and no extra.
        QCOMPARE(focusStops, (QSet<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    }

    // An option button takes a click anywhere in its box, up to its last pixel.
    void optionTakesClickInWholeBox_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("partner");
        for (const auto& [option, partner] : {std::pair{"OptionInches", "OptionMm"},
                                              {"OptionMm", "OptionInches"},
                                              {"OptionA3", "OptionA4"},
                                              {"OptionA4", "OptionA3"}}) {
            QTest::newRow(option) << option << partner;
        }
    }

    void optionTakesClickInWholeBox() {
        QFETCH(QString, option);
        QFETCH(QString, partner);
        auto* button = Find<QRadioButton>(option);
        // The partner is checked first, so the click below has to move the choice. An option that
        // was already checked would pass without the click landing.
        Find<QRadioButton>(partner)->setChecked(true);
        const ControlRow& row =
            *std::find_if(kMainWindowControls.begin(), kMainWindowControls.end(),
                          [&](const ControlRow& r) { return option == QLatin1String(r.name); });
        // The button's geometry must equal its table rectangle converted at 15 twips per pixel,
        // the scale at 96 dpi.
        QCOMPARE(button->geometry(),
                 PixelRectFromTwips(row.left, row.top, row.width, row.height, 15));
        // The right edge, clear of the partner that may lie in front of it.
        const QPoint lastPixel(button->width() - 1, button->height() / 2);
        // The x of width − 1 is the button's last column, and the y is its middle row.
        QTest::mouseClick(button, Qt::LeftButton, {}, lastPixel);
        QVERIFY(button->isChecked());
    }

    // The white result boxes fix their text colour too, so a dark desktop
    // palette (light text) leaves them readable; the rest follows the desktop.
    void resultsReadableOnDarkPalette() {
        // The desktop palette is saved and put back at the end, so later test functions see the
        // usual colours.
        const QPalette saved = QApplication::palette();
        QPalette dark(QColor(53, 53, 53));
        dark.setColor(QPalette::WindowText, QColor(238, 238, 236));
        dark.setColor(QPalette::Text, QColor(238, 238, 236));
        dark.setColor(QPalette::Base, QColor(45, 45, 45));
        QApplication::setPalette(dark);
        // The window is built again after the palette change, so it starts under the dark palette.
        // This replaces the one init made.
        window_ = StartShownMainWindow(platform_);
        QVERIFY(window_);
        for (const ControlRow& row : kMainWindowControls) {
            if (row.kind != ControlKind::ResultBox) {
                continue;
            }
            auto* box = Find<QLabel>(row.name);
            // Digits give the box glyph pixels to measure against its background.
            box->setText(QStringLiteral("888"));
            const QImage image = box->grab().toImage();
            // The sample is taken two pixels down in the middle column, inside the border and
            // above the text.
            const QColor background = image.pixelColor(image.rect().center().x(), 2);
            QCOMPARE(background, QColor(Qt::white));
            // The one-pixel border is skipped. The best ratio starts at 1, the lowest a pair of
            // colours can give.
            double best = 1;
            for (int y = 1; y < image.height() - 1; ++y) {
                for (int x = 1; x < image.width() - 1; ++x) {
                    best = std::max(best, ContrastRatio(image.pixelColor(x, y), background));
                }
            }
            // The threshold 4.5 is the WCAG 2 minimum contrast for normal text.
            QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("%1: %2").arg(row.name).arg(best)));
        }
        // Labels on the window's own background keep the desktop's colours.
        QCOMPARE(Find<QLabel>("LabelKB")->palette().color(QPalette::WindowText),
                 dark.color(QPalette::WindowText));
        QApplication::setPalette(saved);
    }

    // Each list shows whole rows, no sliver of a further one.
    void listsShowWholeRows_data() {
        QTest::addColumn<QString>("list");
        QTest::newRow("ListScannerRes") << "ListScannerRes";
        QTest::newRow("ListImageDepth") << "ListImageDepth";
        QTest::newRow("ListPrintRes") << "ListPrintRes";
    }

    void listsShowWholeRows() {
        QFETCH(QString, list);
        auto* box = Find<QListWidget>(list);
        // The height of the first row stands for all rows. For example, a 48-pixel viewport with
        // 16-pixel rows shows three whole rows, while 50 would show a sliver of a fourth.
        const int row = box->sizeHintForRow(0);
        QVERIFY(row > 0);
        QCOMPARE(box->viewport()->height() % row, 0);
        QVERIFY(box->viewport()->height() / row >= 3);
    }

    void windowSettings() {
        QCOMPARE(window_->objectName(), QStringLiteral("ormScan"));
        QCOMPARE(window_->windowTitle(), QStringLiteral("Quorbit"));
        // At 15 twips per pixel, 5865 / 15 = 391 and 4020 / 15 = 268.
        QCOMPARE(window_->size(), QSize(391, 268)); // 5865 x 4020 twips
        // Equal minimum and maximum sizes fix the window's size, so the resize below must leave it
        // unchanged.
        QCOMPARE(window_->minimumSize(), window_->maximumSize());
        const Qt::WindowFlags flags = window_->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!window_->windowIcon().isNull());
        window_->resize(500, 400);
        QCOMPARE(window_->size(), QSize(391, 268));
    }

    void resultBoxesShowWhileEmpty_data() {
        QTest::addColumn<QString>("box");
        for (const char* name :
             {"TextFileDim", "TextFileSizeKB", "TextFileSizeMB", "TextPrintWidth",
              "TextPrintHeight", "TextPercWidth", "TextPercHeight"}) {
            QTest::newRow(name) << name;
        }
    }

    void resultBoxesShowWhileEmpty() {
        QFETCH(QString, box);
        auto* label = Find<QLabel>(box);
        // Before any calculation the box is blank, yet it must still draw as a white box.
        QVERIFY(label->text().isEmpty());
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        const QImage image = label->grab().toImage();
        const QPoint middle = image.rect().center();
        // The middle is white and each edge's middle pixel is in the text colour, which shows that
        // the box draws its own border.
        QCOMPARE(image.pixelColor(middle), QColor(Qt::white));
        const QColor border = label->palette().color(QPalette::WindowText);
        QCOMPARE(image.pixelColor(0, middle.y()), border);
        QCOMPARE(image.pixelColor(image.width() - 1, middle.y()), border);
        QCOMPARE(image.pixelColor(middle.x(), 0), border);
        QCOMPARE(image.pixelColor(middle.x(), image.height() - 1), border);
    }
};

QUORBIT_GUI_TEST_MAIN(MainWindowLayoutTest)
#include "MainWindowLayoutTest.moc"
