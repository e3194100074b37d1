/*
 * Decides, before Qt starts, whether any window system Qt would try can be reached, and returns an
 * error line when none can. The platforms come from QT_QPA_PLATFORM split at semicolons, or, when
 * it is unset or empty, Wayland if WAYLAND_DISPLAY is set and then X11. Each is probed in that
 * order. The first that answers, or the first platform classed Other, ends the check with no
 * message.
 */
#include "app/DisplayCheck.h"

#include "ui/platform/WindowSystem.h"
#include "ui/platform/X11.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace quorbit {

namespace {

// An unset variable gives an empty view, so unset and set-but-empty are treated alike.
std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

// Whether a Wayland compositor listens on the socket WAYLAND_DISPLAY names
// (a name in XDG_RUNTIME_DIR, or a full path).
bool WaylandAnswers() {
    const std::string_view name = Variable("WAYLAND_DISPLAY");
    if (name.empty()) {
        return false;
    }
    std::string path(name);
    // A relative name is joined to XDG_RUNTIME_DIR; with that unset, "wayland-0" becomes
    // "/wayland-0".
    if (name.front() != '/') {
        path = std::string(Variable("XDG_RUNTIME_DIR")) + '/' + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path and its terminating NUL, which the memcpy copies as the extra
    // byte.
    if (path.size() >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // The socket is opened only to test connect, which succeeds only while something listens, and
    // is closed at once.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool answers =
        fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return answers;
}

} // namespace

std::optional<std::string> DisplayUnavailableMessage() {
    // The platforms Qt will try, in order: those QT_QPA_PLATFORM names, or
    // else Wayland where a compositor is announced, then X.
    std::string_view platforms = Variable("QT_QPA_PLATFORM");
    std::vector<WindowSystem> tried;
    while (!platforms.empty()) {
        // For "wayland;xcb" this takes "wayland" and leaves "xcb". On the last item find gives
        // npos, so substr takes all of it, and min keeps remove_prefix within the view.
        const std::string_view platform = platforms.substr(0, platforms.find(';'));
        platforms.remove_prefix(std::min(platforms.size(), platform.size() + 1));
        tried.push_back(WindowSystemNamed(platform));
    }
    if (tried.empty()) {
        if (!Variable("WAYLAND_DISPLAY").empty()) {
            tried.push_back(WindowSystem::Wayland);
        }
        tried.push_back(WindowSystem::X11);
    }
    for (const WindowSystem system : tried) {
        switch (system) {
        case WindowSystem::Wayland:
            if (WaylandAnswers()) {
                return std::nullopt;
            }
            break;
        case WindowSystem::X11:
            if (X11DisplayAnswers()) {
                return std::nullopt;
            }
            break;
        // Platforms listed after an Other entry are never probed.
        case WindowSystem::Other:
            return std::nullopt; // offscreen and the like need no desktop
        }
    }
    const std::string_view display = Variable("DISPLAY");
    const std::string_view wayland = Variable("WAYLAND_DISPLAY");
    // DISPLAY is named first whatever was tried, then WAYLAND_DISPLAY.
    const std::string name = !display.empty()   ? '"' + std::string(display) + '"'
                             : !wayland.empty() ? '"' + std::string(wayland) + '"'
                                                : std::string("(DISPLAY is not set)");
    return "quorbit: cannot open the display " + name + ": is a desktop session running?";
}

} // namespace quorbit
