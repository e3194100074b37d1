#include "app/DisplayCheck.h"

#include <cstdlib>
#include <string_view>

#ifdef QUORBIT_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace quorbit {

namespace {

std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

// Qt takes X when QT_QPA_PLATFORM names it first, or names nothing and no
// Wayland compositor is announced.
bool WillUseX() {
    const std::string_view platform = Variable("QT_QPA_PLATFORM");
    if (!platform.empty()) {
        return platform.substr(0, platform.find(';')).substr(0, 3) == "xcb";
    }
    return Variable("WAYLAND_DISPLAY").empty();
}

} // namespace

std::optional<std::string> DisplayUnavailableMessage() {
#ifdef QUORBIT_HAVE_XCB
    if (!WillUseX()) {
        return std::nullopt;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (!failed) {
        return std::nullopt;
    }
    const std::string_view display = Variable("DISPLAY");
    const std::string name =
        display.empty() ? std::string("(DISPLAY is not set)") : '"' + std::string(display) + '"';
    return "quorbit: cannot open the display " + name + ": is a desktop session running?";
#else
    return std::nullopt;
#endif
}

} // namespace quorbit
