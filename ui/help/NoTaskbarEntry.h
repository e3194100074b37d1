#pragma once

class QWidget;

namespace quorbit {

// Keeps a window out of the taskbar. Qt::Tool does that on its own on most
// desktops; on X11 the window also carries _NET_WM_STATE_SKIP_TASKBAR, since
// not every taskbar leaves out utility windows. Call before the window is
// first shown (the window manager reads the state when the window maps).
void SkipTaskbar(QWidget& window);

} // namespace quorbit
