#pragma once
// A fixed-size top-level window whose outer rectangle (border and title bar
// included) is set and read in twips.

#include <QElapsedTimer>
#include <QMargins>
#include <QPointF>
#include <QRect>
#include <QSizeF>
#include <QWidget>

class QTimer;

namespace quorbit {

class TwipsWindow : public QWidget {
  public:
    // pixelScale: the main window's PixelScale, twips per screen pixel.
    TwipsWindow(int pixelScale, Qt::WindowFlags flags);

    // The outer size and the outer top-left corner, in twips, converted to
    // whole pixels by the program's one twips/pixels helper.
    void SetOuterSizeTwips(double width, double height);
    void SetOuterPositionTwips(double left, double top);
    QSizeF OuterSizeTwips() const;
    QPointF OuterPositionTwips() const;

  protected:
    bool event(QEvent* event) override;

  private:
    QMargins FrameMargins() const;
    QSize ClientSizeFor(const QMargins& margins) const;
    void Settle();

    int pixelScale_;
    QRect outerPixels_; // the outer rectangle last asked for
    QMargins assumed_;  // the frame margins the client size was computed with
    bool shownBefore_ = false;
    bool settling_ = false;
    QElapsedTimer sinceShown_;
    QTimer* settleTimer_;
};

} // namespace quorbit
