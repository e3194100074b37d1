#pragma once
// Everything the program asks of an X server directly; the only place that
// speaks xcb. QtPlatform offers it to the windows behind the Platform seam.
//
// Window frames are read and moved here in the X server's own pixels. Qt
// reports and takes window positions in logical pixels; on a scaled screen (a
// device pixel ratio of 1.25, 1.5 or 2) these are coarser than the server's,
// and a position read from Qt and handed back can come out a pixel away. Here
// nothing is rounded.
//
// Off X11, or built without the xcb headers, every function answers as a
// window system without these services would.

#include "ui/platform/Platform.h"

#include <QSize>

namespace quorbit {

// Whether the X server that DISPLAY names accepts a connection. Asked before
// Qt starts, on a connection of its own; true where the program was built
// without xcb (Qt will say then).
bool X11DisplayAnswers();

// The frame of a window of this program on X11; nothing on other platforms or
// before the window has its native window.
std::optional<NativeFrame> X11FrameOf(const QWidget& window);

// Asks for the window's outer top-left corner at this point; false on other
// platforms. Qt asks the window manager to place top-level windows by their
// outer corner (north-west gravity), which this relies on.
bool X11MoveFrameTo(QWidget& window, QPoint corner);

// The frame the window manager will put around the window, asked before it
// is shown (_NET_REQUEST_FRAME_EXTENTS, answered within a fraction of a
// second); nothing without such a window manager or on other platforms.
std::optional<QMargins> X11ExpectedFrame(QWidget& window);

// Sends that question ahead, so that the window manager answers while the
// program builds its main window; the next X11ExpectedFrame reads the answer.
void X11AskFrameAhead();

// The size of the X screen in the server's pixels; nothing on other platforms.
std::optional<QSize> X11ScreenSize();

// Adds _NET_WM_STATE_SKIP_TASKBAR to the window's states, keeping those
// already set; nothing on other platforms. The window manager reads the
// states when the window maps, so call it before the window is first shown.
void X11SkipTaskbar(QWidget& window);

} // namespace quorbit
