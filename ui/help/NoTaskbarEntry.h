#pragma once
// A top-level window without a taskbar entry of its own and without an owner.

#include <Qt>

class QWidget;

namespace quorbit {

// The window type to create such a window with. On X11 a Qt::Tool window is
// made transient for the program's window group, which keeps it above the
// main window like an owned window; there a plain Qt::Window is used and
// SkipTaskbar() keeps it off the taskbar. Elsewhere Qt::Tool is the way to
// stay off the taskbar.
Qt::WindowType NoTaskbarWindowType();

// On X11, marks the window _NET_WM_STATE_SKIP_TASKBAR. Call before the window
// is first shown: the window manager reads the state when the window maps.
void SkipTaskbar(QWidget& window);

} // namespace quorbit
