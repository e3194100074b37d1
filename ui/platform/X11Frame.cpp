#include "ui/platform/X11Frame.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef QUORBIT_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

namespace quorbit {

#ifdef QUORBIT_HAVE_XCB

namespace {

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

xcb_atom_t FrameExtentsAtom(xcb_connection_t* connection) {
    static const char kName[] = "_NET_FRAME_EXTENTS";
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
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
    return NativeFrame{QPoint(client->dst_x - margins.left(), client->dst_y - margins.top()),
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

std::optional<NativeFrame> X11FrameOf(const QWidget&) {
    return std::nullopt;
}

bool X11MoveFrameTo(QWidget&, QPoint) {
    return false;
}

#endif

} // namespace quorbit
