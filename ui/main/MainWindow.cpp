#include "ui/main/MainWindow.h"

#include "calc/Catalog.h"
#include "calc/ScanCalculation.h"
#include "settings/StartupSettings.h"
#include "ui/main/MainWindowLayout.h"
#include "ui/main/TruthText.h"
#include "ui/platform/OuterGeometry.h"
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
#include <cstring>

namespace quorbit {

namespace {

// The control of the table's row with this name, of the type its kind makes.
// A name missing from the table, or a control of another type, is a
// programming error and stops the program at once.
template <typename T> T* Typed(const BuiltControls& built, const char* name) {
    const auto* row =
        std::find_if(kMainWindowControls.begin(), kMainWindowControls.end(),
                     [name](const ControlRow& r) { return std::strcmp(r.name, name) == 0; });
    if (row == kMainWindowControls.end()) {
        qFatal("the main window has no control %s", name);
    }
    T* control = qobject_cast<T*>(built[std::size_t(row - kMainWindowControls.begin())]);
    if (control == nullptr) {
        qFatal("the main window's control %s is of another kind", name);
    }
    return control;
}

// Sets a result's text; a text too wide for its box is also its tooltip, so
// the whole of it can be read.
void ShowResult(QLabel& label, const QString& text) {
    label.setText(text);
    label.setToolTip(label.sizeHint().width() > label.width() ? text : QString());
}

QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// The stored text of a remembered choice, or its default when none is stored.
QString ReadChoice(const StoredTexts& stored, const SwitchChoice& choice) {
    return stored.Read(Latin1(choice.key), Latin1(choice.DefaultText()));
}
QString ReadChoice(const StoredTexts& stored, const ListChoice& choice) {
    return stored.Read(Latin1(choice.key), Latin1(choice.defaultText));
}

// Fills the list with its choice's items, then trims its height to the rows
// that fit whole: at some screen densities the box would otherwise show a
// sliver of a further row.
void FillList(QListWidget& list, const ListChoice& choice) {
    for (const std::string_view item : choice.items) {
        list.addItem(Latin1(item));
    }
    list.ensurePolished();
    const int row = list.sizeHintForRow(0);
    const int frame = 2 * list.frameWidth();
    if (row > 0 && list.height() - frame >= row) {
        list.resize(list.width(), frame + (list.height() - frame) / row * row);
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

} // namespace

MainWindow::MainWindow(Platform& platform, QWidget* parent)
    : QWidget(parent), platform_(platform),
      layoutScale_(ScreenScaleFromDpi(platform.LogicalDpiX()).PixelScale), helpWindows_(platform) {
    setObjectName(QStringLiteral("ormScan"));
    setWindowTitle(QStringLiteral("Quorbit"));
    // A fixed single border with a minimise button and no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(PixelsFromTwips(kClientWidthTwips, layoutScale_),
                 PixelsFromTwips(kClientHeightTwips, layoutScale_));
    move(PixelsFromTwips(3420, layoutScale_), PixelsFromTwips(2565, layoutScale_));

    controls_ = BuildMainWindowControls(*this, layoutScale_);
    textWidthz_ = Typed<QLineEdit>(controls_, "TextWidthz");
    textHeightz_ = Typed<QLineEdit>(controls_, "TextHeightz");
    optionMm_ = Typed<QRadioButton>(controls_, "OptionMm");
    optionInches_ = Typed<QRadioButton>(controls_, "OptionInches");
    optionA4_ = Typed<QRadioButton>(controls_, "OptionA4");
    optionA3_ = Typed<QRadioButton>(controls_, "OptionA3");
    listScannerRes_ = Typed<QListWidget>(controls_, "ListScannerRes");
    listImageDepth_ = Typed<QListWidget>(controls_, "ListImageDepth");
    listPrintRes_ = Typed<QListWidget>(controls_, "ListPrintRes");
    commandCalculate_ = Typed<QPushButton>(controls_, "CommandCalculate");
    labelOrientation_ = Typed<QLabel>(controls_, "LabelOrientation");
    commandCalculate_->setDefault(true);

    connect(commandCalculate_, &QPushButton::clicked, this, &MainWindow::CommandCalculate_Click);
    connect(Typed<QPushButton>(controls_, "CommandClose"), &QPushButton::clicked, this,
            &MainWindow::CommandClose_Click);
    connect(Typed<QPushButton>(controls_, "CommandHelp"), &QPushButton::clicked, this,
            [this] { helpWindows_.CommandHelp_Click(); });
    connect(Typed<QPushButton>(controls_, "CommandAbout"), &QPushButton::clicked, this,
            [this] { helpWindows_.CommandAbout_Click(); });

    // Each choice blanks the results its change makes stale; an entry box
    // does so on a mouse click (eventFilter).
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const Change change = kMainWindowControls[i].makes;
        if (auto* option = qobject_cast<QRadioButton*>(controls_[i])) {
            connect(option, &QRadioButton::toggled, this, [this, change](bool checked) {
                UpdateOptionStops();
                if (checked) {
                    BlankStaleResults(change);
                }
            });
        } else if (auto* list = qobject_cast<QListWidget*>(controls_[i])) {
            connect(list, &QListWidget::itemSelectionChanged, this,
                    [this, change] { BlankStaleResults(change); });
        }
        if (kMainWindowControls[i].focusStop > 0) {
            controls_[i]->installEventFilter(this);
        }
    }
    UpdateOptionStops();
    textWidthz_->setFocus();
}

MainWindow::~MainWindow() = default;

bool MainWindow::Form_Load() {
    // 1. One instance per user: a second start closes unshown, before it
    // touches the screen or the store (main() then asks the running one to
    // come forward).
    if (platform_.OtherInstanceRunning()) {
        secondInstance_ = true;
        close();
        return false;
    }

    // 2, 3. Centre the window by its outer size, frame included, and read its
    // outer corner back (the window may have landed on whole pixels) for the
    // help pages. Where the frame becomes known only once the window is
    // shown, it is centred again then, and read back once it stands there.
    auto* outer =
        new OuterGeometry(*this, layoutScale_, OuterGeometry::Fixed::ClientSize, platform_);
    const auto centre = [this, outer] {
        const QSizeF screen = platform_.ScreenSizeTwips();
        const QSizeF size = outer->OuterSizeTwips();
        outer->SetOuterPositionTwips(CentredEdgeTwips(screen.width(), size.width()),
                                     CentredEdgeTwips(screen.height(), size.height()));
    };
    const auto readBack = [this, outer] {
        helpWindows_.Placement().StorePosition(outer->OuterPositionTwips());
    };
    centre();
    readBack();
    connect(outer, &OuterGeometry::frameKnown, this, centre);
    connect(outer, &OuterGeometry::placed, this, readBack, Qt::SingleShotConnection);

    // 4. The screen scale: the help pages and the About window size
    // themselves in twips, PixelScale to the pixel.
    const ScreenScale scale = ScreenScaleFromDpi(platform_.LogicalDpiX());
    iLogX = scale.iLogX;
    helpWindows_.Placement().SetPixelScale(scale.PixelScale);

    // 5, 6. The remembered units and paper size. The store is read once,
    // here, for all five choices. Only a false text selects inches (A3): an
    // empty, true or unreadable one selects millimetres (A4).
    const RememberedChoices& choices = kRememberedChoices;
    const StoredTexts stored = StartupSettings::ReadAll();
    Units = ReadChoice(stored, choices.units);
    (TruthFromText(Units) == false ? optionInches_ : optionMm_)->setChecked(true);
    PaperSize = ReadChoice(stored, choices.paperSize);
    (TruthFromText(PaperSize) == false ? optionA3_ : optionA4_)->setChecked(true);

    // 7. The lists get their items before the stored choices select in them.
    FillList(*listScannerRes_, choices.scanRes);
    FillList(*listImageDepth_, choices.imageDepth);
    FillList(*listPrintRes_, choices.printRes);

    // 8 to 11. The remembered scanner resolution and depth; a text that is no
    // item falls back to the default, so that both lists always hold a choice
    // the calculation can use.
    ScanRes = ReadChoice(stored, choices.scanRes);
    SelectListText(*listScannerRes_, ScanRes);
    ImageDepth = ReadChoice(stored, choices.imageDepth);
    SelectListText(*listImageDepth_, ImageDepth);
    if (ListText(*listImageDepth_).isEmpty()) {
        SelectListText(*listImageDepth_, Latin1(choices.imageDepth.defaultText));
    }
    if (ListText(*listScannerRes_).isEmpty()) {
        SelectListText(*listScannerRes_, Latin1(choices.scanRes.defaultText));
    }

    // 12. The remembered print resolution. Only an empty stored text falls
    // back to the default: one that matches no item leaves the list without a
    // choice, and the print results stay blank until the user picks one.
    PrintRes = ReadChoice(stored, choices.printRes);
    SelectListText(*listPrintRes_, PrintRes);
    if (PrintRes.isEmpty()) {
        SelectListText(*listPrintRes_, Latin1(choices.printRes.defaultText));
    }
    return true;
}

void MainWindow::Form_Unload() {
    // A second instance never held the user's choices: it leaves the store alone.
    if (!secondInstance_) {
        Units = TextFromTruth(optionMm_->isChecked());
        ScanRes = ListText(*listScannerRes_);
        PrintRes = ListText(*listPrintRes_);
        ImageDepth = ListText(*listImageDepth_);
        PaperSize = TextFromTruth(optionA4_->isChecked());

        // One replacement of the store: a crash cannot leave a mix of choices.
        const RememberedChoices& choices = kRememberedChoices;
        StartupSettings::WriteAll({{Latin1(choices.units.key), Units},
                                   {Latin1(choices.scanRes.key), ScanRes},
                                   {Latin1(choices.printRes.key), PrintRes},
                                   {Latin1(choices.imageDepth.key), ImageDepth},
                                   {Latin1(choices.paperSize.key), PaperSize}});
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
    for (std::size_t i = 0; i < kControlCount; ++i) {
        if (const auto result = kMainWindowControls[i].result) {
            ShowResult(static_cast<QLabel&>(*controls_[i]),
                       QString::fromStdString(outputs.*result));
        }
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

    // Accepted: the digits, the full stop and the colon, as the catalog lists them.
    const bool refused = std::any_of(typed.begin(), typed.end(), [](QChar c) {
        return c.unicode() > 0x7f ||
               kEntryCharacters.find(static_cast<char>(c.unicode())) == std::string_view::npos;
    });
    if (refused) {
        platform_.Beep();
    }
    return refused;
}

void MainWindow::BlankStaleResults(Change change) {
    // A blanked result shows its caption again: empty, or "File size".
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const ControlRow& row = kMainWindowControls[i];
        if ((row.blankedOn & change) != 0) {
            ShowResult(static_cast<QLabel&>(*controls_[i]), QString::fromLatin1(row.caption));
        }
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
    } else if (event->type() == QEvent::Shortcut) {
        // An access key selects its option at once, not after the animated
        // click: an Enter pressed right after it must see the new choice.
        if (auto* option = qobject_cast<QRadioButton*>(watched)) {
            option->setFocus(Qt::ShortcutFocusReason);
            option->click();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box != nullptr && mouse.button() == Qt::LeftButton &&
            box->rect().contains(mouse.position().toPoint())) {
            BlankStaleResults(kEntryClick);
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quorbit
