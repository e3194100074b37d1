#include "ui/platform/X11Frame.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef QUORBIT_HAVE_XCB
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string_view>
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

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

xcb_connection_t* Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 == nullptr ? nullptr : x11->connection();
}

// The native window, if Qt has made it already (never made here).
xcb_window_t NativeWindow(const QWidget& window) {
    return window.testAttribute(Qt::WA_WState_Created) ? xcb_window_t(window.effectiveWinId())
                                                       : xcb_window_t(XCB_WINDOW_NONE);
}

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, std::uint16_t(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_atom_t FrameExtentsAtom(xcb_connection_t* connection) {
    return Atom(connection, "_NET_FRAME_EXTENTS");
}

xcb_window_t Root(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// Whether the window manager lists this atom in _NET_SUPPORTED.
bool Supported(xcb_connection_t* connection, xcb_atom_t atom) {
    const xcb_atom_t supported = Atom(connection, "_NET_SUPPORTED");
    if (supported == XCB_ATOM_NONE || atom == XCB_ATOM_NONE) {
        return false;
    }
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, Root(connection), supported, XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    if (!reply || reply->format != 32) {
        return false;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, atom) != atoms + count;
}

// Left, right, top, bottom as the window manager announces them; zero before
// it has framed the window, or without a window manager.
QMargins FrameExtents(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_atom_t atom = FrameExtentsAtom(connection);
    if (atom == XCB_ATOM_NONE) {
        return {};
    }
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atom, XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16) {
        return {};
    }
    const auto* value = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {int(value[0]), int(value[2]), int(value[1]), int(value[3])};
}

} // namespace

std::optional<NativeFrame> X11FrameOf(const QWidget& window) {
    xcb_connection_t* connection = Connection();
    const xcb_window_t native = NativeWindow(window);
    if (connection == nullptr || native == XCB_WINDOW_NONE) {
        return std::nullopt;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    Reply<xcb_translate_coordinates_reply_t> client(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, native, screen->root, 0, 0), nullptr));
    if (!client) {
        return std::nullopt;
    }
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, native), nullptr));
    if (!geometry) {
        return std::nullopt;
    }
    const QMargins margins = FrameExtents(connection, native);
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
    xcb_connection_t* connection = Connection();
    const xcb_window_t native = NativeWindow(window);
    if (connection == nullptr || native == XCB_WINDOW_NONE) {
        return false;
    }
    const std::uint32_t values[] = {std::uint32_t(corner.x()), std::uint32_t(corner.y())};
    xcb_configure_window(connection, native, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(connection);
    return true;
}

namespace {

// A frame request sent ahead whose answer has not been read yet.
xcb_window_t pendingProbe = XCB_WINDOW_NONE;

// The request atom where the window manager answers frame requests; none
// without such a window manager or off X11.
xcb_atom_t FrameRequestAtom(xcb_connection_t* connection) {
    const xcb_atom_t request =
        connection ? Atom(connection, "_NET_REQUEST_FRAME_EXTENTS") : xcb_atom_t(XCB_ATOM_NONE);
    return connection != nullptr && Supported(connection, request) ? request
                                                                   : xcb_atom_t(XCB_ATOM_NONE);
}

// Asks for the frame of a stand-in: an unmapped window of the ordinary kind,
// framed like every window of the program. Qt's own window is left alone, so
// that Qt creates and places it as usual.
xcb_window_t SendFrameRequest(xcb_connection_t* connection, xcb_atom_t request) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t probe = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = probe;
    message.type = request;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    return probe;
}

} // namespace

void X11AskFrameAhead() {
    xcb_connection_t* connection = Connection();
    const xcb_atom_t request = FrameRequestAtom(connection);
    if (request != XCB_ATOM_NONE && pendingProbe == XCB_WINDOW_NONE) {
        pendingProbe = SendFrameRequest(connection, request);
    }
}

std::optional<QMargins> X11ExpectedFrame(QWidget&) {
    xcb_connection_t* connection = Connection();
    const xcb_atom_t request = FrameRequestAtom(connection);
    if (request == XCB_ATOM_NONE) {
        return std::nullopt;
    }
    // The answer to a request sent ahead has usually arrived by now.
    const xcb_window_t probe = pendingProbe != XCB_WINDOW_NONE
                                   ? std::exchange(pendingProbe, XCB_WINDOW_NONE)
                                   : SendFrameRequest(connection, request);
    // The window manager sets the property on the window when it answers.
    std::optional<QMargins> answer;
    for (int tries = 0; tries < kExpectedFrameTries && !answer; ++tries) {
        const QMargins margins = FrameExtents(connection, probe);
        if (!margins.isNull()) {
            answer = margins;
        } else {
            std::this_thread::sleep_for(kExpectedFrameTick);
        }
    }
    xcb_destroy_window(connection, probe);
    xcb_flush(connection);
    return answer;
}

std::optional<QSize> X11ScreenSize() {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr) {
        return std::nullopt;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return QSize(screen->width_in_pixels, screen->height_in_pixels);
}

#else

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

#endif

} // namespace quorbit
