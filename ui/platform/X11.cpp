#include "ui/platform/X11.h"

#include "ui/platform/WindowSystem.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef QUORBIT_HAVE_XCB
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <utility>
#endif

namespace quorbit {

#ifdef QUORBIT_HAVE_XCB

namespace {

// How long to wait for the window manager's answer about a frame: at most
// 200 ms, asked every millisecond. A window manager answers within a
// fraction of a millisecond, and every tick waited delays the first showing.
constexpr int kExpectedFrameTries = 200;
constexpr auto kExpectedFrameTick = std::chrono::milliseconds(1);

// The windows live on the server's first screen, as Qt's do.
constexpr int kScreen = 0;

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

// Qt's own connection to the X server with the window manager hints' atoms
// (EWMH) interned on it, all in one round trip the first time it is asked
// for; null off X11.
xcb_ewmh_connection_t* Ewmh() {
    if (CurrentWindowSystem() != WindowSystem::X11) {
        return nullptr;
    }
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 == nullptr ? nullptr : x11->connection();
    if (connection == nullptr) {
        return nullptr;
    }
    static xcb_ewmh_connection_t ewmh{};
    if (ewmh.connection != connection) {
        if (ewmh.connection != nullptr) {
            xcb_ewmh_connection_wipe(&ewmh);
        }
        ewmh = {};
        xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(connection, &ewmh);
        if (xcb_ewmh_init_atoms_replies(&ewmh, cookies, nullptr) == 0) {
            ewmh = {}; // it has freed what it held
            return nullptr;
        }
    }
    return &ewmh;
}

xcb_screen_t* Screen(const xcb_ewmh_connection_t* ewmh) {
    return ewmh->screens[kScreen];
}

// The native window, if Qt has made it already (never made here).
xcb_window_t NativeWindow(const QWidget& window) {
    return window.testAttribute(Qt::WA_WState_Created) ? xcb_window_t(window.effectiveWinId())
                                                       : xcb_window_t(XCB_WINDOW_NONE);
}

// Whether the window manager lists this atom in _NET_SUPPORTED.
bool Supported(xcb_ewmh_connection_t* ewmh, xcb_atom_t atom) {
    const xcb_get_property_cookie_t asked = xcb_ewmh_get_supported(ewmh, kScreen);
    xcb_ewmh_get_atoms_reply_t supported{};
    if (xcb_ewmh_get_supported_reply(ewmh, asked, &supported, nullptr) == 0) {
        return false;
    }
    const xcb_atom_t* begin = supported.atoms;
    const xcb_atom_t* end = begin + supported.atoms_len;
    const bool found = std::find(begin, end, atom) != end;
    xcb_ewmh_get_atoms_reply_wipe(&supported);
    return found;
}

// Left, right, top, bottom as the window manager announces them; zero before
// it has framed the window, or without a window manager.
QMargins FrameExtents(xcb_ewmh_connection_t* ewmh, xcb_window_t window) {
    const xcb_get_property_cookie_t asked = xcb_ewmh_get_frame_extents(ewmh, window);
    xcb_ewmh_get_extents_reply_t extents{};
    if (xcb_ewmh_get_frame_extents_reply(ewmh, asked, &extents, nullptr) == 0) {
        return {};
    }
    return {int(extents.left), int(extents.top), int(extents.right), int(extents.bottom)};
}

} // namespace

bool X11DisplayAnswers() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

std::optional<NativeFrame> X11FrameOf(const QWidget& window) {
    xcb_ewmh_connection_t* ewmh = Ewmh();
    const xcb_window_t native = NativeWindow(window);
    if (ewmh == nullptr || native == XCB_WINDOW_NONE) {
        return std::nullopt;
    }
    xcb_connection_t* connection = ewmh->connection;
    Reply<xcb_translate_coordinates_reply_t> client(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, native, Screen(ewmh)->root, 0, 0),
        nullptr));
    if (!client) {
        return std::nullopt;
    }
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, native), nullptr));
    if (!geometry) {
        return std::nullopt;
    }
    const QMargins margins = FrameExtents(ewmh, native);
    // Until the window manager frames the window at its mapping, the window
    // stands at the corner its frame will take (north-west gravity).
    Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, native), nullptr));
    const bool framed = attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
    const QPoint corner(client->dst_x, client->dst_y);
    return NativeFrame{framed ? corner - QPoint(margins.left(), margins.top()) : corner,
                       QSize(geometry->width, geometry->height).grownBy(margins), margins};
}

bool X11MoveFrameTo(QWidget& window, QPoint corner) {
    xcb_ewmh_connection_t* ewmh = Ewmh();
    const xcb_window_t native = NativeWindow(window);
    if (ewmh == nullptr || native == XCB_WINDOW_NONE) {
        return false;
    }
    const std::uint32_t values[] = {std::uint32_t(corner.x()), std::uint32_t(corner.y())};
    xcb_configure_window(ewmh->connection, native, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                         values);
    xcb_flush(ewmh->connection);
    return true;
}

namespace {

// A frame request sent ahead whose answer has not been read yet.
xcb_window_t pendingProbe = XCB_WINDOW_NONE;

// Whether the window manager answers frame requests.
bool AnswersFrameRequests(xcb_ewmh_connection_t* ewmh) {
    return ewmh != nullptr && Supported(ewmh, ewmh->_NET_REQUEST_FRAME_EXTENTS);
}

// Asks for the frame of a stand-in: an unmapped window of the ordinary kind,
// framed like every window of the program. Qt's own window is left alone, so
// that Qt creates and places it as usual.
xcb_window_t SendFrameRequest(xcb_ewmh_connection_t* ewmh) {
    xcb_connection_t* connection = ewmh->connection;
    const xcb_screen_t* screen = Screen(ewmh);
    const xcb_window_t probe = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_ewmh_request_frame_extents(ewmh, kScreen, probe);
    xcb_flush(connection);
    return probe;
}

} // namespace

void X11AskFrameAhead() {
    xcb_ewmh_connection_t* ewmh = Ewmh();
    if (AnswersFrameRequests(ewmh) && pendingProbe == XCB_WINDOW_NONE) {
        pendingProbe = SendFrameRequest(ewmh);
    }
}

std::optional<QMargins> X11ExpectedFrame(QWidget&) {
    xcb_ewmh_connection_t* ewmh = Ewmh();
    if (!AnswersFrameRequests(ewmh)) {
        return std::nullopt;
    }
    // The answer to a request sent ahead has usually arrived by now.
    const xcb_window_t probe = pendingProbe != XCB_WINDOW_NONE
                                   ? std::exchange(pendingProbe, XCB_WINDOW_NONE)
                                   : SendFrameRequest(ewmh);
    // The window manager sets the property on the window when it answers.
    std::optional<QMargins> answer;
    for (int tries = 0; tries < kExpectedFrameTries && !answer; ++tries) {
        const QMargins margins = FrameExtents(ewmh, probe);
        if (!margins.isNull()) {
            answer = margins;
        } else {
            std::this_thread::sleep_for(kExpectedFrameTick);
        }
    }
    xcb_destroy_window(ewmh->connection, probe);
    xcb_flush(ewmh->connection);
    return answer;
}

std::optional<QSize> X11ScreenSize() {
    const xcb_ewmh_connection_t* ewmh = Ewmh();
    if (ewmh == nullptr) {
        return std::nullopt;
    }
    const xcb_screen_t* screen = Screen(ewmh);
    return QSize(screen->width_in_pixels, screen->height_in_pixels);
}

void X11SkipTaskbar(QWidget& window) {
    xcb_ewmh_connection_t* ewmh = Ewmh();
    if (ewmh == nullptr) {
        return;
    }
    // Appended, so the states Qt or anyone else has put on the unmapped
    // window stay: Qt keeps them too when it adds its own at the first
    // showing. EWMH offers only a whole replacement, which costs a round trip
    // to read the states first.
    xcb_change_property(ewmh->connection, XCB_PROP_MODE_APPEND, xcb_window_t(window.winId()),
                        ewmh->_NET_WM_STATE, XCB_ATOM_ATOM, 32, 1,
                        &ewmh->_NET_WM_STATE_SKIP_TASKBAR);
    xcb_flush(ewmh->connection);
}

#else

bool X11DisplayAnswers() {
    return true; // cannot tell: Qt will say
}

std::optional<QSize> X11ScreenSize() {
    return std::nullopt;
}

void X11AskFrameAhead() {}

std::optional<QMargins> X11ExpectedFrame(QWidget&) {
    return std::nullopt;
}

std::optional<NativeFrame> X11FrameOf(const QWidget&) {
    return std::nullopt;
}

bool X11MoveFrameTo(QWidget&, QPoint) {
    return false;
}

void X11SkipTaskbar(QWidget&) {}

#endif

} // namespace quorbit
