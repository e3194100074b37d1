#include "ui/platform/QtPlatform.h"

#include "calc/NumberText.h"
#include "ui/platform/ScreenScale.h"
#include "ui/platform/SingleInstance.h"
#include "ui/platform/WindowSystem.h"
#include "ui/platform/X11.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>
#include <QScreen>

namespace quorbit {

QtPlatform::QtPlatform(const SingleInstance& instance) : instance_(instance) {
    // The main window's frame is needed to centre it before it is first
    // shown: asked now, it is answered while the window is being built.
    if (instance_.IsPrimary()) {
        X11AskFrameAhead();
    }
}

bool QtPlatform::OtherInstanceRunning() {
    return !instance_.IsPrimary();
}

QSizeF QtPlatform::ScreenSizeTwips() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {};
    }
    const int scale = ScreenScaleFromDpi(LogicalDpiX()).PixelScale;
    // On a scaled screen Qt's logical size is rounded (1024 pixels at a ratio
    // of 1.5 make 683); the X server's own size is exact.
    if (const std::optional<QSize> device = X11ScreenSize()) {
        const double perDevicePixel = scale / screen->devicePixelRatio();
        return {device->width() * perDevicePixel, device->height() * perDevicePixel};
    }
    const QSize size = screen->geometry().size();
    return {TwipsFromPixels(size.width(), scale), TwipsFromPixels(size.height(), scale)};
}

int QtPlatform::LogicalDpiX() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen == nullptr ? 0 : RoundEven32(screen->logicalDotsPerInchX()).value_or(0);
}

void QtPlatform::Beep() {
    QApplication::beep();
}

void QtPlatform::ShowWarning(const QString& title, const QString& text) {
    // The warnings break their lines with CR LF; a label wants a bare LF.
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QMessageBox box(QMessageBox::Warning, title, shown, QMessageBox::Ok,
                    QApplication::activeWindow());
    // The application font is the main window's; the box keeps the desktop's.
    box.setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    box.exec();
}

std::optional<NativeFrame> QtPlatform::FrameOf(const QWidget& window) {
    return X11FrameOf(window);
}

std::optional<QMargins> QtPlatform::FrameBeforeShowing(QWidget& window) {
    return X11ExpectedFrame(window);
}

bool QtPlatform::MoveFrameTo(QWidget& window, QPoint corner) {
    return X11MoveFrameTo(window, corner);
}

// A Wayland compositor draws no frame unless asked for one; the frame Qt
// reports there is the one it draws itself.
bool QtPlatform::DrawsOwnFrames() {
    return CurrentWindowSystem() == WindowSystem::Wayland;
}

Qt::WindowType QtPlatform::NoTaskbarWindowType() {
    return CurrentWindowSystem() == WindowSystem::X11 ? Qt::Window : Qt::Tool;
}

void QtPlatform::SkipTaskbar(QWidget& window) {
    X11SkipTaskbar(window);
}

} // namespace quorbit
