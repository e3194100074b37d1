// Photographs parts of the real main window, filled with a sample job (an A4
// page, 210 x 297 mm, at 600 dpi and 24 bits, printed at 300 dpi at least),
// so the help pictures show the window exactly as the program draws it.

#include "tools/artwork/MainWindowShots.h"

#include "ui/main/MainWindow.h"
#include "ui/platform/Platform.h"

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>

namespace quorbit::art {

namespace {

// A 1024 x 768 screen at 96 dpi; warnings are dropped (the picture shows the
// warning line instead).
class SamplePlatform final : public Platform {
  public:
    bool OtherInstanceRunning() override { return false; }
    QSizeF ScreenSizeTwips() override { return {1024 * 15, 768 * 15}; }
    int LogicalDpiX() override { return 96; }
    void Beep() override {}
    void ShowWarning(const QString&, const QString&) override {}
    // Offscreen: no window system frame, nothing to place or keep off a taskbar.
    std::optional<NativeFrame> FrameOf(const QWidget&) override { return std::nullopt; }
    std::optional<QMargins> FrameBeforeShowing(QWidget&) override { return std::nullopt; }
    bool MoveFrameTo(QWidget&, QPoint) override { return false; }
    bool DrawsOwnFrames() override { return false; }
    Qt::WindowType NoTaskbarWindowType() override { return Qt::Tool; }
    void SkipTaskbar(QWidget&) override {}
};

QWidget& Control(QWidget& window, const char* name) {
    auto* control = window.findChild<QWidget*>(QString::fromLatin1(name));
    Q_ASSERT(control);
    return *control;
}

// A control's rectangle in the window's client coordinates.
QRect Place(QWidget& window, const char* name) {
    QWidget& control = Control(window, name);
    return QRect(control.mapTo(&window, QPoint(0, 0)), control.size());
}

QRect Union(QWidget& window, std::initializer_list<const char*> names) {
    QRect all;
    for (const char* name : names) {
        all |= Place(window, name);
    }
    return all;
}

// A blank picture of the given logical size for the given scale.
QImage Canvas(const QSize& size, double scale, const QColor& fill) {
    QImage image(size * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(fill);
    return image;
}

// Renders the part as the window draws itself on a screen of that device
// pixel ratio: text and outlines drawn at that resolution.
QImage Grab(QWidget& window, const QRect& part, double scale) {
    QImage image = Canvas(part.size(), scale, window.palette().color(QPalette::Window));
    window.render(&image, QPoint(), QRegion(part));
    return image;
}

// Pieces laid out as in the window, the gaps between them closed up to `gap`
// pixels and filled with the window's own face colour.
QImage Stack(QWidget& window, const QRect& upper, const QRect& lower, int gap, double scale) {
    const QRect bounds = upper | lower.translated(0, upper.bottom() + 1 + gap - lower.top());
    QImage image = Canvas(bounds.size(), scale, window.palette().color(QPalette::Window));
    QPainter p(&image);
    p.drawImage(upper.topLeft() - bounds.topLeft(), Grab(window, upper, scale));
    p.drawImage(QPoint(lower.left() - bounds.left(), upper.bottom() + 1 + gap - bounds.top()),
                Grab(window, lower, scale));
    return image;
}

Shot MakeShot(QImage image, const char* description) {
    const QSize size = image.deviceIndependentSize().toSize();
    return {std::move(image), QString::fromLatin1(description), size};
}

} // namespace

MainWindowShots TakeMainWindowShots(double scale) {
    // A throw-away settings folder: the sample run neither reads nor changes
    // the user's remembered choices.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());

    SamplePlatform platform;
    MainWindow window(platform);
    window.Form_Load();
    window.show();
    window.activateWindow();
    static_cast<QLineEdit&>(Control(window, "TextWidthz")).setText(QStringLiteral("210"));
    static_cast<QLineEdit&>(Control(window, "TextHeightz")).setText(QStringLiteral("297"));
    static_cast<QPushButton&>(Control(window, "CommandCalculate")).click();

    MainWindowShots shots;
    // Scan Area: the units frame above the top of the scan area frame with its
    // two entry boxes.
    const QRect scanFrame = Place(window, "FrameScan");
    const QRect entries = Union(window, {"TextWidthz", "LabelWidth", "TextHeightz", "LabelHeight"});
    const QRect scanTop(scanFrame.left(), scanFrame.top(), entries.right() + 12 - scanFrame.left(),
                        entries.bottom() + 8 - scanFrame.top());
    shots.pages[0] = MakeShot(Stack(window, Place(window, "FrameUnits"), scanTop, 6, scale),
                              "the Units frame and the Scan Area width and height boxes");

    // Quality: the two lists with their captions.
    const QRect lists = Union(window, {"LabelScanRes", "LabelDpi", "ListScannerRes", "LabelImage",
                                       "LabelDepth", "ListImageDepth"});
    shots.pages[1] = MakeShot(Grab(window, lists.adjusted(-4, -2, 4, 4), scale),
                              "the scan resolution and image depth lists");

    // File: the warning line, the KB and MB boxes and the pixel dimensions.
    const QRect file = Union(window, {"LabelFilesize", "TextFileSizeKB", "LabelKB",
                                      "TextFileSizeMB", "LabelMB", "LabelDim", "TextFileDim"});
    shots.pages[2] = MakeShot(Grab(window, file.adjusted(-4, -2, 4, 4), scale),
                              "the file size, KB, MB and pixel boxes");

    // Print: the minimum print resolution frame above the maximum print size frame.
    shots.pages[3] =
        MakeShot(Stack(window, Place(window, "Frame1"), Place(window, "FramePrint"), 6, scale),
                 "the minimum print resolution list and the maximum print size boxes");
    window.hide();
    return shots;
}

} // namespace quorbit::art
