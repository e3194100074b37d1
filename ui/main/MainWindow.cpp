#include "ui/main/MainWindow.h"

#include "calc/NumberText.h"
#include "calc/ScanCalculation.h"
#include "calc/ScanLists.h"
#include "resources/Artwork.h"
#include "settings/StartupSettings.h"
#include "ui/main/AccessibleNames.h"
#include "ui/main/MainWindowLayout.h"
#include "ui/main/StaleResults.h"
#include "ui/main/TruthText.h"
#include "ui/platform/Platform.h"
#include "ui/platform/ScreenScale.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace quorbit {

namespace {

const QString kFileSize = QStringLiteral("File size");
constexpr int kEntryLengthLimit = 4;

// The eleven captions the Enter button writes, in order.
constexpr std::array<std::pair<const char*, std::string ScanOutputs::*>, 11> kResultCaptions{{
    {"TextFileDim", &ScanOutputs::TextFileDim},
    {"TextFileSizeKB", &ScanOutputs::TextFileSizeKB},
    {"TextFileSizeMB", &ScanOutputs::TextFileSizeMB},
    {"LabelFilesize", &ScanOutputs::LabelFilesize},
    {"TextPrintWidth", &ScanOutputs::TextPrintWidth},
    {"TextPrintHeight", &ScanOutputs::TextPrintHeight},
    {"LabelHeight2", &ScanOutputs::LabelHeight2},
    {"LabelWidth2", &ScanOutputs::LabelWidth2},
    {"LabelOrientation", &ScanOutputs::LabelOrientation},
    {"TextPercWidth", &ScanOutputs::TextPercWidth},
    {"TextPercHeight", &ScanOutputs::TextPercHeight},
}};

template <typename T> T* Control(const QWidget& window, const char* name) {
    return window.findChild<T*>(QLatin1String(name));
}

template <std::size_t N>
void FillList(QListWidget& list, const std::array<std::string_view, N>& items) {
    for (const std::string_view item : items) {
        list.addItem(QString::fromLatin1(item.data(), qsizetype(item.size())));
    }
}

// The text of the selected entry; empty when the list has no selection.
QString ListText(const QListWidget& list) {
    const QList<QListWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

// Selects the entry with exactly this text; a text no entry has leaves the
// list without a selection.
void SelectListText(QListWidget& list, const QString& text) {
    const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchExactly);
    if (found.isEmpty()) {
        list.clearSelection();
        return;
    }
    list.setCurrentItem(found.first());
}

QString TruthText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

MainWindow::MainWindow(Platform& platform, QWidget* parent)
    : QWidget(parent), platform_(platform),
      layoutScale_(ScreenScaleFromDpi(platform.LogicalDpiX()).PixelScale),
      helpWindows_(PixelScale, LeftWin, TopWin, platform) {
    setObjectName(QStringLiteral("ormScan"));
    setWindowTitle(QStringLiteral("Quorbit"));
    setWindowIcon(WindowIcon());
    // A fixed single border with a minimise button and no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(PixelsFromTwips(kClientWidthTwips, layoutScale_),
                 PixelsFromTwips(kClientHeightTwips, layoutScale_));
    move(PixelsFromTwips(3420, layoutScale_), PixelsFromTwips(2565, layoutScale_));

    BuildMainWindowControls(*this, layoutScale_);
    NameMainWindowControls(*this);
    textWidthz_ = Control<QLineEdit>(*this, "TextWidthz");
    textHeightz_ = Control<QLineEdit>(*this, "TextHeightz");
    optionMm_ = Control<QRadioButton>(*this, "OptionMm");
    optionInches_ = Control<QRadioButton>(*this, "OptionInches");
    optionA4_ = Control<QRadioButton>(*this, "OptionA4");
    optionA3_ = Control<QRadioButton>(*this, "OptionA3");
    listScannerRes_ = Control<QListWidget>(*this, "ListScannerRes");
    listImageDepth_ = Control<QListWidget>(*this, "ListImageDepth");
    listPrintRes_ = Control<QListWidget>(*this, "ListPrintRes");
    commandCalculate_ = Control<QPushButton>(*this, "CommandCalculate");
    labelFilesize_ = Control<QLabel>(*this, "LabelFilesize");
    labelOrientation_ = Control<QLabel>(*this, "LabelOrientation");
    commandCalculate_->setDefault(true);

    connect(commandCalculate_, &QPushButton::clicked, this, &MainWindow::CommandCalculate_Click);
    connect(Control<QPushButton>(*this, "CommandClose"), &QPushButton::clicked, this,
            &MainWindow::CommandClose_Click);
    connect(Control<QPushButton>(*this, "CommandHelp"), &QPushButton::clicked, this,
            [this] { helpWindows_.CommandHelp_Click(); });
    connect(Control<QPushButton>(*this, "CommandAbout"), &QPushButton::clicked, this,
            [this] { helpWindows_.CommandAbout_Click(); });

    for (QRadioButton* option : {optionMm_, optionInches_, optionA4_, optionA3_}) {
        connect(option, &QRadioButton::toggled, this, [this, option](bool checked) {
            UpdateOptionStops();
            if (checked) {
                BlankStaleResults(option->objectName());
            }
        });
    }
    for (QListWidget* list : {listScannerRes_, listImageDepth_, listPrintRes_}) {
        connect(list, &QListWidget::itemSelectionChanged, this,
                [this, list] { BlankStaleResults(list->objectName()); });
    }
    for (const char* name : kFocusOrder) {
        Control<QWidget>(*this, name)->installEventFilter(this);
    }
    UpdateOptionStops();
    textWidthz_->setFocus();
}

MainWindow::~MainWindow() = default;

bool MainWindow::Form_Load() {
    // 1. Only one instance runs: a second one closes unshown.
    if (platform_.OtherInstanceRunning()) {
        secondInstance_ = true;
        close();
        return false;
    }

    // 2. Centre the window on the screen, in twips.
    const QSizeF screen = platform_.ScreenSizeTwips();
    const QSize outer = frameGeometry().size();
    move(PixelsFromTwips(
             CentredEdgeTwips(screen.width(), TwipsFromPixels(outer.width(), layoutScale_)),
             layoutScale_),
         PixelsFromTwips(
             CentredEdgeTwips(screen.height(), TwipsFromPixels(outer.height(), layoutScale_)),
             layoutScale_));

    // 3. Where the window really landed (on whole pixels) is where help pages open.
    LeftWin = RoundEven32(TwipsFromPixels(pos().x(), layoutScale_)).value_or(0);
    TopWin = RoundEven32(TwipsFromPixels(pos().y(), layoutScale_)).value_or(0);

    // 4. The screen scale the other windows size themselves by.
    const ScreenScale scale = ScreenScaleFromDpi(platform_.LogicalDpiX());
    iLogX = scale.iLogX;
    PixelScale = scale.PixelScale;

    // 5, 6. An empty or true text selects millimetres (A4), a false one inches
    // (A3), and any other text the default: so only a false text moves away.
    // The store is read once, here, for all five choices.
    const StoredTexts stored = StartupSettings::ReadAll();
    Units = stored.Read(QStringLiteral("Units"), QStringLiteral("1"));
    (TruthFromText(Units) == false ? optionInches_ : optionMm_)->setChecked(true);
    PaperSize = stored.Read(QStringLiteral("PaperSize"), QStringLiteral("1"));
    (TruthFromText(PaperSize) == false ? optionA3_ : optionA4_)->setChecked(true);

    // 7.
    FillList(*listScannerRes_, kScannerResolutions);
    FillList(*listImageDepth_, kImageDepths);
    FillList(*listPrintRes_, kPrintResolutions);

    // 8 to 11. Scanner resolution and depth fall back when nothing matches.
    ScanRes = stored.Read(QStringLiteral("ScanRes"), QStringLiteral("600"));
    SelectListText(*listScannerRes_, ScanRes);
    ImageDepth = stored.Read(QStringLiteral("ImageDepth"), QStringLiteral("24"));
    SelectListText(*listImageDepth_, ImageDepth);
    if (ListText(*listImageDepth_).isEmpty()) {
        SelectListText(*listImageDepth_, QStringLiteral("24"));
    }
    if (ListText(*listScannerRes_).isEmpty()) {
        SelectListText(*listScannerRes_, QStringLiteral("600"));
    }

    // 12. Only an empty stored text falls back: one that matches no entry
    // leaves the print resolution unselected.
    PrintRes = stored.Read(QStringLiteral("PrintRes"), QStringLiteral("300"));
    SelectListText(*listPrintRes_, PrintRes);
    if (PrintRes.isEmpty()) {
        SelectListText(*listPrintRes_, QStringLiteral("300"));
    }
    return true;
}

void MainWindow::Form_Unload() {
    // A second instance never held the user's choices: it leaves the store alone.
    if (!secondInstance_) {
        Units = TruthText(optionMm_->isChecked());
        ScanRes = ListText(*listScannerRes_);
        PrintRes = ListText(*listPrintRes_);
        ImageDepth = ListText(*listImageDepth_);
        PaperSize = TruthText(optionA4_->isChecked());

        // One replacement of the store: a crash cannot leave a mix of choices.
        StartupSettings::WriteAll({{QStringLiteral("Units"), Units},
                                   {QStringLiteral("ScanRes"), ScanRes},
                                   {QStringLiteral("PrintRes"), PrintRes},
                                   {QStringLiteral("ImageDepth"), ImageDepth},
                                   {QStringLiteral("PaperSize"), PaperSize}});
    }
    helpWindows_.CloseAll();
}

void MainWindow::CommandCalculate_Click() {
    labelOrientation_->setText(QStringLiteral(" "));

    const ScanInputs inputs{
        .TextWidthz = textWidthz_->text().toStdString(),
        .TextHeightz = textHeightz_->text().toStdString(),
        .OptionMm = optionMm_->isChecked(),
        .ListScannerRes = ListText(*listScannerRes_).toStdString(),
        .ListImageDepth = ListText(*listImageDepth_).toStdString(),
        .ListPrintRes = ListText(*listPrintRes_).toStdString(),
        .OptionA4 = optionA4_->isChecked(),
    };
    const ScanOutputs outputs = CalculateScan(inputs);

    if (outputs.EmptyTextWidthz) {
        textWidthz_->clear();
    }
    if (outputs.EmptyTextHeightz) {
        textHeightz_->clear();
    }
    // Each box is modal: the next opens, and the results appear, only once
    // the user has closed the one before.
    for (const std::string& warning : outputs.Warnings) {
        platform_.ShowWarning(QString::fromLatin1(kWarningTitle), QString::fromStdString(warning));
    }
    for (const auto& [name, text] : kResultCaptions) {
        Control<QLabel>(*this, name)->setText(QString::fromStdString(outputs.*text));
    }
}

// Closing runs Form_Unload, as every other way of closing does.
void MainWindow::CommandClose_Click() {
    close();
}

bool MainWindow::EntryKeyPress(QLineEdit& box, const QKeyEvent& event) {
    const QString typed = event.text();
    // Keys that type no character (Delete, arrows, Home) and the focus keys
    // are not the filter's. Delete's text is DEL, but it edits, not types.
    if (typed.isEmpty() || event.key() == Qt::Key_Delete || event.key() == Qt::Key_Tab ||
        event.key() == Qt::Key_Backtab) {
        return false;
    }
    // The limit arrives with the first typed character. It never cuts a longer
    // text already in the box (pasted before any typing); such a box takes no
    // more characters.
    const int limit = std::max<int>(kEntryLengthLimit, int(box.text().size()));
    if (box.maxLength() != limit) {
        // Changing the limit puts the cursor at the end; the character goes
        // where the user typed it.
        const int cursor = box.cursorPosition();
        const int selectionStart = box.selectionStart();
        const int selectionEnd = box.selectionEnd();
        box.setMaxLength(limit);
        if (selectionStart >= 0) {
            box.setSelection(cursor == selectionStart ? selectionEnd : selectionStart,
                             cursor == selectionStart ? selectionStart - selectionEnd
                                                      : selectionEnd - selectionStart);
        } else {
            box.setCursorPosition(cursor);
        }
    }

    // Accepted: the full stop (46), the digits (48-57) and the colon (58).
    const bool refused = std::any_of(typed.begin(), typed.end(), [](QChar c) {
        return c.unicode() < 46 || c.unicode() > 58 || c.unicode() == 47;
    });
    if (refused) {
        platform_.Beep();
    }
    return refused;
}

void MainWindow::BlankStaleResults(const QString& control) {
    const auto rule = std::find_if(kStaleRules.begin(), kStaleRules.end(), [&](const StaleRule& r) {
        return QLatin1String(r.control.data(), qsizetype(r.control.size())) == control;
    });
    if (rule == kStaleRules.end()) {
        return;
    }
    for (const char* name : rule->blanked) {
        Control<QLabel>(*this, name)->clear();
    }
    if (rule->resetsFileSize) {
        labelFilesize_->setText(kFileSize);
    }
}

void MainWindow::PressDefaultButton(QObject* focused) {
    // Enter presses the focused command button, or else the default one.
    if (auto* button = qobject_cast<QPushButton*>(focused)) {
        button->click();
    } else {
        commandCalculate_->click();
    }
}

void MainWindow::MoveWithinPair(QRadioButton& option) {
    for (QRadioButton* other : option.parentWidget()->findChildren<QRadioButton*>()) {
        if (other != &option) {
            other->setFocus(Qt::OtherFocusReason);
            other->click();
            return;
        }
    }
}

void MainWindow::UpdateOptionStops() {
    // An option pair is one Tab stop: only its selected button takes Tab focus.
    for (QRadioButton* option : {optionMm_, optionInches_, optionA4_, optionA3_}) {
        option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void MainWindow::BringToFront(const QByteArray& activationToken) {
    if (!activationToken.isEmpty()) {
        // Wayland only lets a window take the focus with the token of the
        // start that asked for it.
        qputenv("XDG_ACTIVATION_TOKEN", activationToken);
    }
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        PressDefaultButton(nullptr);
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The lists are sized now, so the selected entries can be scrolled into view.
    for (QListWidget* list : {listScannerRes_, listImageDepth_, listPrintRes_}) {
        if (list->currentItem() != nullptr) {
            list->scrollToItem(list->currentItem());
        }
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // The focused control never receives Enter itself.
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
            PressDefaultButton(watched);
            return true;
        }
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            return EntryKeyPress(*box, key);
        }
        auto* option = qobject_cast<QRadioButton*>(watched);
        const bool arrow = key.key() == Qt::Key_Left || key.key() == Qt::Key_Right ||
                           key.key() == Qt::Key_Up || key.key() == Qt::Key_Down;
        if (option != nullptr && arrow) {
            MoveWithinPair(*option);
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box != nullptr && mouse.button() == Qt::LeftButton &&
            box->rect().contains(mouse.position().toPoint())) {
            BlankStaleResults(box->objectName());
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quorbit
