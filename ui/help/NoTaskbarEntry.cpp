/*
 * On builds with xcb running under the xcb platform, the window is a plain Qt::Window whose
 * _NET_WM_STATE gets the skip-taskbar atom appended directly. Under any other platform or build,
 * Qt::Tool is used instead and SkipTaskbar does nothing. The choice is made at run time by
 * platform name, so an xcb build running elsewhere takes the Qt::Tool path.
 */
#include "ui/help/NoTaskbarEntry.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef QUORBIT_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace quorbit {

#ifdef QUORBIT_HAVE_XCB

namespace {

bool OnX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// The atom is interned with only_if_exists set to 0, so the server creates the name if it is
// missing. A failed request yields XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    // xcb allocates the reply with malloc, and free(nullptr) does nothing when the request failed.
    free(reply);
    return atom;
}

} // namespace

Qt::WindowType NoTaskbarWindowType() {
    return OnX11() ? Qt::Window : Qt::Tool;
}

void SkipTaskbar(QWidget& window) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    // Returns without a word when not on X11 or when no connection is available.
    if (!OnX11() || !x11 || !x11->connection()) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t skip = Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    // If either atom could not be had, the property is left unchanged.
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE) {
        return;
    }
    // Qt keeps states already on an unmapped window when it adds its own.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, xcb_window_t(window.winId()), state,
                        XCB_ATOM_ATOM, 32, 1, &skip);
    // Sends the queued request now, so the state is already set by the time the window maps.
    xcb_flush(connection);
}

#else

Qt::WindowType NoTaskbarWindowType() {
    return Qt::Tool;
}

void SkipTaskbar(QWidget&) {}

#endif

} // namespace quorbit
