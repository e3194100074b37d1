#include "ui/platform/OuterGeometry.h"

#include "calc/NumberText.h"
#include "ui/platform/Platform.h"
#include "ui/platform/ScreenScale.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace quorbit {

namespace {

constexpr int kSettleTickMs = 25;
constexpr int kSettleLimitMs = 1000;

// The frame, in device pixels, seen last on any window of the program: the
// best guess for the next window before the window manager has framed it.
QMargins g_lastMargins;

// The frame as Qt reports it, in logical pixels.
QMargins LogicalMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

QMargins Scaled(const QMargins& margins, double factor) {
    const auto scale = [factor](int value) { return RoundEven32(value * factor).value_or(0); };
    return {scale(margins.left()), scale(margins.top()), scale(margins.right()),
            scale(margins.bottom())};
}

QPoint Scaled(const QPoint& point, double factor) {
    return {RoundEven32(point.x() * factor).value_or(0),
            RoundEven32(point.y() * factor).value_or(0)};
}

// Before any window has been framed, a visible window's frame (the main
// window's, for the first help page) is the closest guess.
QMargins GuessMargins() {
    if (!g_lastMargins.isNull()) {
        return g_lastMargins;
    }
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) {
            const QMargins m = Scaled(LogicalMargins(*w), w->devicePixelRatioF());
            if (!m.isNull()) {
                return m;
            }
        }
    }
    return {};
}

} // namespace

OuterGeometry::OuterGeometry(QWidget& window, int pixelScale, Fixed fixed, Platform& platform)
    : QObject(&window), window_(window), pixelScale_(pixelScale), fixed_(fixed),
      platform_(platform), settleTimer_(new QTimer(this)) {
    // The first window has no other to learn the frame from; the window
    // manager may tell it in advance.
    if (fixed_ == Fixed::ClientSize) {
        assumed_ = platform_.FrameBeforeShowing(window_).value_or(QMargins());
    }
    settleTimer_->setInterval(kSettleTickMs);
    connect(settleTimer_, &QTimer::timeout, this, [this] {
        Settle();
        CheckPlaced();
    });
    window_.installEventFilter(this);
}

// PixelScale counts twips per logical pixel; on a scaled screen a device
// pixel is a fraction of that (7.5 twips at 96 dpi and a ratio of 2).
double OuterGeometry::TwipsPerDevicePixel() const {
    return pixelScale_ / window_.devicePixelRatioF();
}

QMargins OuterGeometry::DeviceMargins() const {
    if (const std::optional<NativeFrame> frame = platform_.FrameOf(window_)) {
        return frame->margins;
    }
    return Scaled(LogicalMargins(window_), window_.devicePixelRatioF());
}

QPoint OuterGeometry::DeviceCorner() const {
    if (!window_.isVisible()) {
        return askedCorner_;
    }
    if (const std::optional<NativeFrame> frame = platform_.FrameOf(window_)) {
        return frame->corner;
    }
    return Scaled(window_.frameGeometry().topLeft(), window_.devicePixelRatioF());
}

void OuterGeometry::SetMinimumClientSize(QSize size) {
    minimumClient_ = size;
}

void OuterGeometry::SetOuterSizeTwips(double width, double height) {
    outerTwips_ = QSizeF(width, height);
    assumed_ = window_.isVisible() ? DeviceMargins() : GuessMargins();
    FixClientSize();
}

// The client area is the outer size less the frame, in whole logical pixels.
void OuterGeometry::FixClientSize() {
    const double perDevicePixel = TwipsPerDevicePixel();
    const double width =
        outerTwips_.width() - (assumed_.left() + assumed_.right()) * perDevicePixel;
    const double height =
        outerTwips_.height() - (assumed_.top() + assumed_.bottom()) * perDevicePixel;
    QSize client(PixelsFromTwips(width, pixelScale_), PixelsFromTwips(height, pixelScale_));
    if (platform_.DrawsOwnFrames()) {
        client = client.expandedTo(minimumClient_);
    }
    window_.setFixedSize(client);
}

void OuterGeometry::SetOuterPositionTwips(double left, double top) {
    const double perDevicePixel = TwipsPerDevicePixel();
    askedCorner_ = QPoint(RoundEven32(left / perDevicePixel).value_or(0),
                          RoundEven32(top / perDevicePixel).value_or(0));
    if (window_.isVisible() && platform_.MoveFrameTo(window_, askedCorner_)) {
        AwaitPlace();
        return;
    }
    // For a top-level window move() places the frame's outer corner.
    window_.move(PixelsFromTwips(left, pixelScale_), PixelsFromTwips(top, pixelScale_));
}

QSizeF OuterGeometry::OuterSizeTwips() const {
    if (window_.isVisible()) {
        if (const std::optional<NativeFrame> frame = platform_.FrameOf(window_)) {
            const double perDevicePixel = TwipsPerDevicePixel();
            return {frame->size.width() * perDevicePixel, frame->size.height() * perDevicePixel};
        }
    }
    // Before the first showing, or where the window system does not say: the
    // client area scaled, and the frame.
    const QMargins margins = window_.isVisible() ? DeviceMargins() : assumed_;
    const double ratio = window_.devicePixelRatioF();
    const double perDevicePixel = TwipsPerDevicePixel();
    return {(window_.width() * ratio + margins.left() + margins.right()) * perDevicePixel,
            (window_.height() * ratio + margins.top() + margins.bottom()) * perDevicePixel};
}

QPointF OuterGeometry::OuterPositionTwips() const {
    const QPoint corner = DeviceCorner();
    const double perDevicePixel = TwipsPerDevicePixel();
    return {corner.x() * perDevicePixel, corner.y() * perDevicePixel};
}

// Qt places a window on whole logical pixels; where the window system can
// place it on the device pixel asked for, it goes there.
void OuterGeometry::PlaceAtAskedCorner() {
    if (DeviceCorner() != askedCorner_ && platform_.MoveFrameTo(window_, askedCorner_) &&
        window_.isVisible()) {
        AwaitPlace();
    }
}

// The window system moves a shown window a moment later; watch for it.
void OuterGeometry::AwaitPlace() {
    awaitingPlace_ = true;
    sinceMoved_.start();
    settleTimer_->start();
    CheckPlaced();
}

void OuterGeometry::CheckPlaced() {
    if (!awaitingPlace_ || settling_) {
        return;
    }
    if (DeviceCorner() != askedCorner_ && sinceMoved_.elapsed() < kSettleLimitMs) {
        return;
    }
    awaitingPlace_ = false;
    settleTimer_->stop();
    emit placed();
}

bool OuterGeometry::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_) {
        return false;
    }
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
        // Still unmapped: the exact corner now, before the user sees anything.
        PlaceAtAskedCorner();
        Settle();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // Qt has updated the geometry before sending the event.
        Settle();
        CheckPlaced();
        break;
    default:
        break;
    }
    return false;
}

void OuterGeometry::Settle() {
    if (!settling_) {
        return;
    }
    const QMargins margins = DeviceMargins();
    const bool timedOut = sinceShown_.elapsed() >= kSettleLimitMs;
    if (margins.isNull() && !timedOut) {
        return; // not framed yet, or no frame at all: wait a little
    }
    settling_ = false;
    if (!awaitingPlace_) {
        settleTimer_->stop();
    }
    if (margins != assumed_) {
        assumed_ = margins;
        if (fixed_ == Fixed::OuterSize) {
            FixClientSize();
        } else {
            emit frameKnown();
        }
    }
    // Only a real frame can have shifted the window; without one, a different
    // place can only be the user's doing.
    if (!margins.isNull()) {
        g_lastMargins = margins;
        PlaceAtAskedCorner();
    }
    if (!awaitingPlace_) {
        emit placed();
    } else {
        CheckPlaced();
    }
}

} // namespace quorbit
