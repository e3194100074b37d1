// Quorbit: starts the main window, or hands over to the instance that is
// already running for this user.

#include "app/DisplayCheck.h"
#include "resources/Artwork.h"
#include "ui/main/MainWindow.h"
#include "ui/main/MainWindowLayout.h"
#include "ui/platform/QtPlatform.h"
#include "ui/platform/ShutdownSignals.h"
#include "ui/platform/SingleInstance.h"
#include "version/Version.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    // Without a display Qt would abort; say why and fail plainly instead.
    if (const std::optional<std::string> message = quorbit::DisplayUnavailableMessage()) {
        std::fprintf(stderr, "%s\n", message->c_str());
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorbit"));
    QApplication::setOrganizationName(QStringLiteral("Quorbit"));
    QApplication::setApplicationVersion(QString::fromLatin1(quorbit::kVersion));
    // Wayland finds the window icon through the desktop entry of this id.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(quorbit::kAppId));
    // Every window carries this icon. Set once here: set on each new help page
    // or About window, it cost memory at every opening that never came back.
    QApplication::setWindowIcon(quorbit::WindowIcon());

    // The controls are built in the window's font from the start: a line
    // edit would otherwise lay out its empty text in the desktop's font
    // first, which loads a second font for nothing. Only the default font
    // changes: the desktop's fonts for particular widgets (tooltips, menus)
    // stay, and the warning box is given the desktop's font
    // (QtPlatform::ShowWarning).
    QGuiApplication::setFont(quorbit::MainWindowFont());

    // The lock and the listening socket come before any window.
    quorbit::SingleInstance instance;
    quorbit::QtPlatform platform(instance);
    quorbit::MainWindow window(platform);
    if (!window.Form_Load()) {
        // A second start: the running one comes forward. One that does not
        // answer in time (stopped, hung, its socket gone) is not taken to
        // have done so.
        if (instance.AskRunningInstanceToRaise(qgetenv("XDG_ACTIVATION_TOKEN"))) {
            return 0;
        }
        std::fputs("quorbit: Quorbit is already running but does not answer\n", stderr);
        return 1;
    }
    QObject::connect(&instance, &quorbit::SingleInstance::raiseRequested, &window,
                     &quorbit::MainWindow::BringToFront);
    // A session ending or a terminal's Ctrl+C closes the window like any close.
    quorbit::ShutdownSignals shutdown;
    QObject::connect(&shutdown, &quorbit::ShutdownSignals::received, &window, &QWidget::close);

    window.show();
    return QApplication::exec();
}
