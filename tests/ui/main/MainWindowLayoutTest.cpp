// The main window as it looks: every text fits its control, only the listed
// controls overlap (and stack as listed), the window's own settings, and the
// look of the result boxes.

#include "tests/ui/FakePlatform.h"
#include "GuiTestMain.h"
#include "MainWindowFixture.h"

#include "ui/main/MainWindow.h"
#include "ui/main/MainWindowLayout.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

#include <memory>

using namespace quorbit;

class MainWindowLayoutTest : public QObject {
    Q_OBJECT

    FakePlatform platform_;
    std::unique_ptr<MainWindow> window_;

    template <typename T = QWidget> T* Find(const QString& name) const {
        return FindControl<T>(*window_, name);
    }

    // The rectangle a control has for its text, by the style's own measure.
    static QRect TextRoom(QWidget* control) {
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
            return room.intersected(radio->rect());
        }
        if (auto* box = qobject_cast<QLineEdit*>(control)) {
            QStyleOptionFrame option;
            option.initFrom(box);
            option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
            const QRect room =
                box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
            return room.adjusted(2, 0, -2, 0); // the line edit's own side margins
        }
        if (auto* list = qobject_cast<QListWidget*>(control)) {
            return list->viewport()->geometry();
        }
        if (auto* frame = qobject_cast<QGroupBox*>(control)) {
            const int side = kFrameCaptionIndent + kFrameCaptionPadding;
            return frame->rect().adjusted(side, 0, -side, 0);
        }
        return static_cast<QLabel*>(control)->contentsRect();
    }

  private slots:
    void init() {
        platform_ = FakePlatform();
        window_ = StartShownMainWindow(platform_);
        QVERIFY(window_);
    }

    void cleanup() { window_.reset(); }

    void textFits_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text"); // empty: the control's own caption

        for (const ControlPlacement& row : kMainWindowControls) {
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
            QTest::addRow("%s %s", control, text) << control << text;
        }
    }

    void textFits() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QWidget* widget = Find(control);
        if (text.isEmpty()) {
            text = widget->property("text").toString();
            if (text.isEmpty()) {
                text = widget->property("title").toString();
            }
        }
        QVERIFY(!text.isEmpty());
        QFont font = widget->font();
        font.setBold(qobject_cast<QGroupBox*>(widget) != nullptr); // frame captions are bold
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
        const QList<QPair<QString, QString>> listed{
            {"OptionA4", "LabelPercentage"},      {"OptionA3", "LabelPercentage"},
            {"TextPercWidth", "LabelPercentage"}, {"TextPercHeight", "LabelPercentage"},
            {"LabelWidth2", "LabelPercentage"},   {"ListImageDepth", "LabelDepth"},
            {"LabelDepth", "LabelImage"},         {"LabelDpi", "Label1Res2"},
            {"Label1Res2", "LabelScanRes"},       {"TextFileDim", "LabelDim"},
            {"OptionInches", "OptionMm"}};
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
                    if (!siblings[front]->geometry().intersects(siblings[back]->geometry())) {
                        continue;
                    }
                    ++overlaps;
                    const QPair<QString, QString> pair{siblings[front]->objectName(),
                                                       siblings[back]->objectName()};
                    QVERIFY2(listed.contains(pair),
                             qPrintable(pair.first + " in front of " + pair.second));
                }
            }
        }
        QCOMPARE(overlaps, listed.size());
    }

    void windowSettings() {
        QCOMPARE(window_->objectName(), QStringLiteral("ormScan"));
        QCOMPARE(window_->windowTitle(), QStringLiteral("Quorbit"));
        QCOMPARE(window_->size(), QSize(391, 268)); // 5865 x 4020 twips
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
        QVERIFY(label->text().isEmpty());
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        const QImage image = label->grab().toImage();
        const QPoint middle = image.rect().center();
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
