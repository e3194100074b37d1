#pragma once
// The main window ormScan: start-up (one instance, centring, the screen
// scale, the remembered choices), the entry key filter, the blanking of stale
// results, the Enter and Close buttons, and the storing of the choices at
// every close.

#include "ui/help/HelpWindows.h"
#include "ui/main/MainWindowLayout.h"

#include <QString>
#include <QWidget>

#include <cstdint>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QKeyEvent;

namespace quorbit {

class Platform;

class MainWindow : public QWidget {
    Q_OBJECT

  public:
    explicit MainWindow(Platform& platform, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The remembered choices as texts: as read at start-up, then as gathered
    // for the store at every close. Public for the tests alone.
    QString ScanRes;        // stored text at start-up, selected list text at close
    QString PrintRes;       // the same way
    QString ImageDepth;     // the same way
    QString PaperSize;      // A4 chosen, as "True"/"False"
    QString Units;          // millimetres chosen, as "True"/"False"
    std::int16_t iLogX = 0; // logical pixels per inch along the screen's width

    // What the help windows share (held by them, set here at start-up):
    // twips per screen pixel, and where the next help page opens, in twips.
    std::int16_t PixelScale() const { return helpWindows_.Placement().PixelScale(); }
    std::int32_t LeftWin() const { return helpWindows_.Placement().LeftWin(); }
    std::int32_t TopWin() const { return helpWindows_.Placement().TopWin(); }

    // Runs before the window is first shown. False when another instance is
    // running: the window has then closed itself unshown, storing nothing.
    bool Form_Load();

    // Another start asked for this window: restore, raise and activate it.
    void BringToFront(const QByteArray& activationToken);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Form_Unload();
    void CommandCalculate_Click();
    void CommandClose_Click();
    bool EntryKeyPress(QLineEdit& box, const QKeyEvent& event);
    void BlankStaleResults(Change change);
    void PressDefaultButton(QObject* focused);
    void MoveWithinPair(QRadioButton& option);
    void UpdateOptionStops();

    Platform& platform_;
    const int layoutScale_; // twips per pixel the controls were placed at
    bool secondInstance_ = false;

    BuiltControls controls_; // in the order of kMainWindowControls
    QLineEdit* textWidthz_;
    QLineEdit* textHeightz_;
    QRadioButton* optionMm_;
    QRadioButton* optionInches_;
    QRadioButton* optionA4_;
    QRadioButton* optionA3_;
    QListWidget* listScannerRes_;
    QListWidget* listImageDepth_;
    QListWidget* listPrintRes_;
    QPushButton* commandCalculate_;
    QLabel* labelOrientation_;

    HelpWindows helpWindows_;
};

} // namespace quorbit
