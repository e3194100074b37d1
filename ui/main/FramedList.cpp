#include "ui/main/FramedList.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtMath>

namespace quorbit {

// A transparent child over the whole list, above the entries and the scroll
// bar, that draws the list's frame and lets every click through.
class FramedList::FrameOverlay : public QWidget {
  public:
    explicit FrameOverlay(FramedList& list) : QWidget(&list), list_(list) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        list_.PaintFrame(painter);
    }

  private:
    FramedList& list_;
};

FramedList::FramedList(QWidget* parent) : QListWidget(parent) {
    // Created after the entries' viewport and the scroll bars, so above them.
    frame_ = new FrameOverlay(*this);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every entry is one line of the same font: the list lays out one entry
    // instead of measuring each.
    setUniformItemSizes(true);
}

bool FramedList::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Paint:
        // The frame is the overlay's alone: drawn here too, at a fractional
        // scale it could land one screen pixel off the overlay's.
        return true;
    case QEvent::Resize:
        if (frame_ != nullptr) {
            frame_->setGeometry(rect());
        }
        break;
    case QEvent::ChildAdded:
        // A viewport or scroll bar set later stays beneath the frame too.
        if (frame_ != nullptr) {
            frame_->raise();
        }
        break;
    default:
        break;
    }
    return QListWidget::event(event);
}

void FramedList::PaintFrame(QPainter& painter) const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const qreal ratio = devicePixelRatioF();
    if (ratio != qFloor(ratio)) {
        // A fractional scale: the frame takes the outermost ring of the list's
        // whole screen pixels, since the widget's logical rectangle, scaled,
        // may start or end inside a pixel.
        const QTransform toScreen = painter.deviceTransform();
        const QRectF screen = toScreen.mapRect(QRectF(rect()));
        option.rect = QRect(QPoint(qCeil(screen.left()), qCeil(screen.top())),
                            QPoint(qFloor(screen.right()) - 1, qFloor(screen.bottom()) - 1));
        painter.setWorldTransform(toScreen.inverted());
    }
    // At a whole-number scale the style draws the frame as the list itself
    // would, as wide as one logical pixel.
    style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, this);
}

} // namespace quorbit
