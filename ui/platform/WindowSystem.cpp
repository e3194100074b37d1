/*
 * Maps Qt platform plugin names to WindowSystem by prefix, so "xcb:options" and "wayland-egl" also
 * match.
 */
#include "ui/platform/WindowSystem.h"

#include <QGuiApplication>

namespace quorbit {

WindowSystem WindowSystemNamed(std::string_view platformName) {
    if (platformName.starts_with("xcb")) {
        return WindowSystem::X11;
    }
    if (platformName.starts_with("wayland")) {
        return WindowSystem::Wayland;
    }
    // Any other name, including an empty one, counts as Other.
    return WindowSystem::Other;
}

WindowSystem CurrentWindowSystem() {
    return WindowSystemNamed(QGuiApplication::platformName().toStdString());
}

} // namespace quorbit
