#include "ui/help/TwipsWindow.h"

#include "ui/platform/ScreenScale.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

// Outer size and place on a desktop with a window manager.
//
// Qt sizes a window by its client area, and on X11 the frame that the window
// manager adds becomes known only after the window is shown (the frame
// extents arrive with the first events). So the window
//  1. before it is shown, takes the client size as the outer size less the
//     frame margins seen last (on this or the main window), and places its
//     frame's top-left corner with move(), which for a top-level window means
//     the outer corner (Qt asks the window manager for north-west gravity);
//  2. once shown, watches its move and resize events and a short timer until
//     the real margins are reported, then fixes the client size so that the
//     outer size comes out exact, and moves the frame back to the asked-for
//     corner if the window manager shifted it. It stops after that first
//     correction (or after a second, when no frame ever appears), so later
//     drags by the user are left alone.
// Without a window manager (or offscreen) the margins stay zero and the client
// area is the whole outer size.

namespace quorbit {

namespace {

constexpr int kSettleTickMs = 25;
constexpr int kSettleLimitMs = 1000;

// Frame margins seen last on any window of the program: the best guess for
// the next window before the window manager has framed it.
QMargins g_lastMargins;

QMargins MarginsOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// Before any of these windows has been framed, the main window's frame is the
// closest guess.
QMargins GuessMargins() {
    if (!g_lastMargins.isNull()) {
        return g_lastMargins;
    }
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) {
            const QMargins m = MarginsOf(*w);
            if (!m.isNull()) {
                return m;
            }
        }
    }
    return {};
}

} // namespace

TwipsWindow::TwipsWindow(int pixelScale, Qt::WindowFlags flags)
    : QWidget(nullptr, flags), pixelScale_(pixelScale), settleTimer_(new QTimer(this)) {
    settleTimer_->setInterval(kSettleTickMs);
    connect(settleTimer_, &QTimer::timeout, this, &TwipsWindow::Settle);
}

void TwipsWindow::SetOuterSizeTwips(double width, double height) {
    outerPixels_.setSize(
        QSize(PixelsFromTwips(width, pixelScale_), PixelsFromTwips(height, pixelScale_)));
    assumed_ = isVisible() ? FrameMargins() : GuessMargins();
    setFixedSize(ClientSizeFor(assumed_));
}

void TwipsWindow::SetOuterPositionTwips(double left, double top) {
    outerPixels_.moveTopLeft(
        QPoint(PixelsFromTwips(left, pixelScale_), PixelsFromTwips(top, pixelScale_)));
    move(outerPixels_.topLeft());
}

QSizeF TwipsWindow::OuterSizeTwips() const {
    const QSize outer = isVisible() ? frameGeometry().size() : size().grownBy(assumed_);
    return {TwipsFromPixels(outer.width(), pixelScale_),
            TwipsFromPixels(outer.height(), pixelScale_)};
}

QPointF TwipsWindow::OuterPositionTwips() const {
    const QPoint corner = isVisible() ? frameGeometry().topLeft() : outerPixels_.topLeft();
    return {TwipsFromPixels(corner.x(), pixelScale_), TwipsFromPixels(corner.y(), pixelScale_)};
}

QMargins TwipsWindow::FrameMargins() const {
    return MarginsOf(*this);
}

QSize TwipsWindow::ClientSizeFor(const QMargins& margins) const {
    return outerPixels_.size().shrunkBy(margins);
}

bool TwipsWindow::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
        // Only the first showing: a window restored later keeps where the user put it.
        if (shownBefore_) {
            break;
        }
        shownBefore_ = true;
        settling_ = true;
        sinceShown_.start();
        settleTimer_->start();
        Settle();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if (settling_) {
            Settle();
        }
        break;
    default:
        break;
    }
    return handled;
}

void TwipsWindow::Settle() {
    if (!settling_) {
        return;
    }
    const QMargins margins = FrameMargins();
    const bool timedOut = sinceShown_.elapsed() >= kSettleLimitMs;
    if (margins.isNull() && !timedOut) {
        return; // not framed yet, or no frame at all: wait a little
    }
    settling_ = false;
    settleTimer_->stop();
    if (margins != assumed_) {
        assumed_ = margins;
        setFixedSize(ClientSizeFor(margins));
    }
    // Only a real frame can have shifted the window; without one, a different
    // place can only be the user's doing.
    if (!margins.isNull()) {
        g_lastMargins = margins;
        if (frameGeometry().topLeft() != outerPixels_.topLeft()) {
            move(outerPixels_.topLeft());
        }
    }
}

} // namespace quorbit
