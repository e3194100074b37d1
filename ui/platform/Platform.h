#pragma once
// The platform services the windows use, behind one interface so that tests
// can replace them with a recording fake (no modal box, no real beep).

#include <QMargins>
#include <QPoint>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <Qt>

#include <optional>

class QWidget;

namespace quorbit {

// A top-level window's frame in the window system's own pixels (device
// pixels, finer than Qt's logical ones on a scaled screen): the outer top-left
// corner, the outer size, and the widths of the border and title bar around
// the client area.
struct NativeFrame {
    QPoint corner;
    QSize size;
    QMargins margins;
};

class Platform {
  public:
    virtual ~Platform() = default;

    // Whether another instance of the program is already running for this user.
    virtual bool OtherInstanceRunning() = 0;

    // The screen's width and height in twips (1/1440 inch).
    virtual QSizeF ScreenSizeTwips() = 0;

    // Logical pixels per inch along the screen's width.
    virtual int LogicalDpiX() = 0;

    // The default beep.
    virtual void Beep() = 0;

    // A modal message box with the warning icon, one OK button and a title;
    // returns once the user has closed it.
    virtual void ShowWarning(const QString& title, const QString& text) = 0;

    // The window's frame as the window system has it, or nothing where it
    // does not say (Qt's own, logical, figures then stand in).
    virtual std::optional<NativeFrame> FrameOf(const QWidget& window) = 0;

    // The frame the window manager will give the window, asked before the
    // window is first shown; nothing where it cannot be known in advance.
    virtual std::optional<QMargins> FrameBeforeShowing(QWidget& window) = 0;

    // Puts the window's outer top-left corner at this point in the window
    // system's own pixels; false where the window system offers no such move.
    virtual bool MoveFrameTo(QWidget& window, QPoint corner) = 0;

    // Whether a window's title bar and border, where it has any, are drawn by
    // the program itself (Qt's own decoration on Wayland) rather than by the
    // window system.
    virtual bool DrawsOwnFrames() = 0;

    // The window type for a top-level window without a taskbar entry of its
    // own and without an owner. On X11 a Qt::Tool window is made transient
    // for the program's window group, which keeps it above the main window
    // like an owned window; there a plain Qt::Window is used and SkipTaskbar
    // keeps it off the taskbar. Elsewhere Qt::Tool is the way to stay off it.
    virtual Qt::WindowType NoTaskbarWindowType() = 0;

    // Keeps a window of that type off the taskbar where its type alone does
    // not. Call before the window is first shown: the window manager reads
    // the request when the window maps.
    virtual void SkipTaskbar(QWidget& window) = 0;
};

} // namespace quorbit
