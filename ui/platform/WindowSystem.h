#pragma once
// Which window system the program runs on, told from the names Qt gives its
// platform plugins ("xcb", "wayland", "wayland-egl", "offscreen" ...). Every
// question of the program about the window system goes through here; no other
// file knows those names.

#include <string_view>

namespace quorbit {

enum class WindowSystem {
    X11,     // Qt's "xcb" plugin
    Wayland, // "wayland" and its variants ("wayland-egl")
    Other    // offscreen, minimal, another desktop's own
};

// The window system of a platform plugin as QT_QPA_PLATFORM or Qt names it;
// options after the name ("xcb:...") do not matter.
WindowSystem WindowSystemNamed(std::string_view platformName);

// The window system of the running application (QGuiApplication must exist).
WindowSystem CurrentWindowSystem();

} // namespace quorbit
