#pragma once
// What the help-window tests share: the main window's side of things (the
// HelpWindows it owns, with the placement they share), what a lone help
// window is given, finding the open windows by name, and the application set
// up as the program sets it up.

#include "resources/Artwork.h"
#include "tests/ui/FakePlatform.h"
#include "ui/help/HelpContext.h"
#include "ui/help/HelpPlacement.h"
#include "ui/help/HelpWindows.h"

#include <QApplication>
#include <QStringList>
#include <QWidget>

#include <cstdint>

namespace quorbit::helptest {

// The main window's HelpWindows, with PixelScale and the shared position the
// main window would set, on a 1024 x 768 screen at 96 dpi unless a test says
// otherwise.
struct Owner {
    explicit Owner(std::int16_t scale = 15, std::int32_t left = 3420, std::int32_t top = 2565) {
        platform.screenTwips = QSizeF(1024 * 15, 768 * 15);
        placement = HelpPlacement(scale, left, top);
    }
    FakePlatform platform;
    HelpWindows windows{platform};
    HelpPlacement& placement = windows.Placement();
};

// A help page or About window opened on its own, without HelpWindows: the
// platform and the placement it is given, at 96 dpi.
struct LoneWindow {
    FakePlatform platform;
    HelpPlacement placement{15, 3420, 2565};
    HelpContext Context() { return {placement, platform}; }
};

inline const QStringList kPageNames{"FormHelp", "FormHelp3", "FormHelp4", "FormHelp5", "FormHelp6"};
inline const QStringList kAllNames = kPageNames + QStringList{"FormAbout"};

inline QtMessageHandler g_testLog = nullptr;

// The offscreen platform cannot raise a window and says so at every opening.
inline void DropRaiseWarnings(QtMsgType type, const QMessageLogContext& context,
                              const QString& text) {
    if (!text.contains(QLatin1String("does not support raise()"))) {
        g_testLog(type, context, text);
    }
}

// For initTestCase: the program sets its window icon once for the whole
// application (app/main.cpp); the windows carry it from there.
inline void SetUpHelpTestApplication() {
    if (g_testLog == nullptr) {
        g_testLog = qInstallMessageHandler(DropRaiseWarnings);
    }
    QApplication::setWindowIcon(WindowIcon());
}

// Closed windows are deleted on the next turn of the event loop.
inline void FlushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline QWidget* OpenWindow(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

// The open help pages and About window, in the order of kAllNames.
inline QStringList OpenNames() {
    QStringList names;
    for (const QString& name : kAllNames) {
        if (OpenWindow(name)) {
            names << name;
        }
    }
    return names;
}

} // namespace quorbit::helptest
