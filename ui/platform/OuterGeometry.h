#pragma once
// A top-level window's outer rectangle (border and title bar included), set
// and read in twips: the one mechanism by which the main window, the help
// pages and the About window are sized and placed.
//
// Qt sizes a window by its client area, and on X11 the frame that the window
// manager adds becomes known only after the window is shown. So before the
// first showing the frame is guessed (the frame seen last on any window of
// the program), and once it is known the window settles: a window of fixed
// outer size fixes its client size, a window of fixed client size reports
// frameKnown so that its owner can place it again by the true outer size, and
// a window the window manager shifted goes back to the corner asked for.
// Positions go through the window system's own pixels where it tells them, so
// that on a scaled screen a corner read and handed back lands on the same
// device pixel. Without a window manager (or offscreen) the frame is empty.

#include <QElapsedTimer>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QSizeF>

class QTimer;
class QWidget;

namespace quorbit {

class Platform;

class OuterGeometry : public QObject {
    Q_OBJECT
  public:
    enum class Fixed {
        OuterSize, // SetOuterSizeTwips gives the outer size; the client area is what is left
        ClientSize // the window keeps its client size; the outer size follows the frame
    };

    // pixelScale: twips per logical pixel (the main window's PixelScale).
    // The object is a child of the window and watches its events.
    OuterGeometry(QWidget& window, int pixelScale, Fixed fixed, Platform& platform);

    void SetOuterSizeTwips(double width, double height);
    // Where the program draws the window's frame itself, the window grows
    // rather than let that frame cut into this much of the client area
    // (logical pixels); a frame the window system draws keeps the outer size.
    void SetMinimumClientSize(QSize size);
    void SetOuterPositionTwips(double left, double top);
    QSizeF OuterSizeTwips() const;
    QPointF OuterPositionTwips() const;

  signals:
    // The frame became known after the first showing and differs from the
    // guess the window was placed by.
    void frameKnown();

    // After the first showing: the window stands where it was last asked to
    // (or has had a second to get there), so its corner can be read back.
    void placed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    double TwipsPerDevicePixel() const;
    QMargins DeviceMargins() const;
    QPoint DeviceCorner() const;
    void FixClientSize();
    void PlaceAtAskedCorner();
    void Settle();
    void AwaitPlace();
    void CheckPlaced();

    QWidget& window_;
    int pixelScale_;
    Fixed fixed_;
    Platform& platform_;
    QSizeF outerTwips_;  // the outer size last asked for
    QPoint askedCorner_; // the outer corner last asked for, in device pixels
    QMargins assumed_;   // the frame, in device pixels, the window was laid out by
    QSize minimumClient_;
    bool shownBefore_ = false;
    bool settling_ = false;
    bool awaitingPlace_ = false;
    QElapsedTimer sinceShown_;
    QElapsedTimer sinceMoved_;
    QTimer* settleTimer_;
};

} // namespace quorbit
