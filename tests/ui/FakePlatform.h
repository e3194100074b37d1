#pragma once
// A recording stand-in for the platform: no modal box, no real beep, and a
// screen and an other-instance answer chosen by the test.

#include "ui/platform/Platform.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace quorbit {

class FakePlatform final : public Platform {
  public:
    bool otherInstance = false;
    QSizeF screenTwips{19200.0, 15360.0};
    int dpi = 96;

    int screenQueries = 0;
    int beeps = 0;
    QString warningTitles;
    QStringList warnings;
    // Runs while a warning "box" is up, to look at the window at that moment.
    std::function<void()> whileWarningShown;

    // A window system with pixels of its own, finer than Qt's logical ones on
    // a scaled screen: it remembers the device-pixel corner it last put each
    // window at, for as long as Qt's logical corner stays where that left it
    // (a later move() through Qt, like a drag, forgets it). Off by default:
    // then the windows have no device corner but Qt's.
    bool deviceCorners = false;
    struct Placed {
        QPointer<const QWidget> window; // null once deleted: the address may be reused
        QPoint device;
        QPoint logical;
    };
    QHash<const QWidget*, Placed> placed;

    bool OtherInstanceRunning() override { return otherInstance; }
    QSizeF ScreenSizeTwips() override {
        ++screenQueries;
        return screenTwips;
    }
    int LogicalDpiX() override { return dpi; }
    void Beep() override { ++beeps; }
    void ShowWarning(const QString& title, const QString& text) override {
        warningTitles += title + QLatin1Char('|');
        warnings << text;
        if (whileWarningShown) {
            whileWarningShown();
        }
    }
    // A title bar and border of these widths, in device pixels, around every
    // shown window, as the one that draws them reports them. Unset: none.
    std::optional<QMargins> frame;

    std::optional<NativeFrame> FrameOf(const QWidget& window) override {
        if (frame && window.isVisible()) {
            const qreal ratio = window.devicePixelRatioF();
            const QSize client = (QSizeF(window.size()) * ratio).toSize();
            return NativeFrame{(QPointF(window.frameGeometry().topLeft()) * ratio).toPoint(),
                               client.grownBy(*frame), *frame};
        }
        const auto found = placed.constFind(&window);
        if (found == placed.cend() || found->window != &window ||
            window.frameGeometry().topLeft() != found->logical) {
            return std::nullopt;
        }
        // The frame itself as Qt has it, scaled.
        const qreal ratio = window.devicePixelRatioF();
        const QRect frame = window.frameGeometry();
        const QRect client = window.geometry();
        return NativeFrame{found->device, (QSizeF(frame.size()) * ratio).toSize(),
                           QMargins(qRound((client.left() - frame.left()) * ratio),
                                    qRound((client.top() - frame.top()) * ratio),
                                    qRound((frame.right() - client.right()) * ratio),
                                    qRound((frame.bottom() - client.bottom()) * ratio))};
    }
    // The frame a window manager would announce before the first showing.
    std::optional<QMargins> frameBeforeShowing;
    std::optional<QMargins> FrameBeforeShowing(QWidget&) override { return frameBeforeShowing; }
    // Whether the program plays the one that draws the windows' frames.
    bool ownFrames = false;
    bool DrawsOwnFrames() override { return ownFrames; }
    bool MoveFrameTo(QWidget& window, QPoint corner) override {
        if (!deviceCorners) {
            return false;
        }
        const qreal ratio = window.devicePixelRatioF();
        window.move(qRound(corner.x() / ratio), qRound(corner.y() / ratio));
        placed.insert(&window, {&window, corner, window.frameGeometry().topLeft()});
        return true;
    }
    // A window system where the tool window type alone keeps a window off the taskbar.
    Qt::WindowType NoTaskbarWindowType() override { return Qt::Tool; }
    void SkipTaskbar(QWidget&) override {}
};

} // namespace quorbit
