#include "ui/platform/QtPlatform.h"

#include "calc/NumberText.h"
#include "ui/platform/ScreenScale.h"
#include "ui/platform/SingleInstance.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>
#include <QScreen>

namespace quorbit {

bool QtPlatform::OtherInstanceRunning() {
    return !instance_.IsPrimary();
}

QSizeF QtPlatform::ScreenSizeTwips() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {};
    }
    const int scale = ScreenScaleFromDpi(LogicalDpiX()).PixelScale;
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

} // namespace quorbit
