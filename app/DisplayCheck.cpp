#include "app/DisplayCheck.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#ifdef QUORBIT_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace quorbit {

namespace {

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
    if (name.front() != '/') {
        path = std::string(Variable("XDG_RUNTIME_DIR")) + '/' + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool answers =
        fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return answers;
}

bool XAnswers() {
#ifdef QUORBIT_HAVE_XCB
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
#else
    return true; // cannot tell: Qt will say
#endif
}

} // namespace

std::optional<std::string> DisplayUnavailableMessage() {
    // The platforms Qt will try, in order: those QT_QPA_PLATFORM names, or
    // else Wayland where a compositor is announced, then X.
    std::string_view platforms = Variable("QT_QPA_PLATFORM");
    if (platforms.empty()) {
        platforms = Variable("WAYLAND_DISPLAY").empty() ? "xcb" : "wayland;xcb";
    }
    while (!platforms.empty()) {
        const std::string_view platform = platforms.substr(0, platforms.find(';'));
        platforms.remove_prefix(std::min(platforms.size(), platform.size() + 1));
        if (platform.substr(0, 7) == "wayland") {
            if (WaylandAnswers()) {
                return std::nullopt;
            }
        } else if (platform.substr(0, 3) == "xcb") {
            if (XAnswers()) {
                return std::nullopt;
            }
        } else {
            return std::nullopt; // offscreen and the like need no desktop
        }
    }
    const std::string_view display = Variable("DISPLAY");
    const std::string_view wayland = Variable("WAYLAND_DISPLAY");
    const std::string name = !display.empty()   ? '"' + std::string(display) + '"'
                             : !wayland.empty() ? '"' + std::string(wayland) + '"'
                                                : std::string("(DISPLAY is not set)");
    return "quorbit: cannot open the display " + name + ": is a desktop session running?";
}

} // namespace quorbit
