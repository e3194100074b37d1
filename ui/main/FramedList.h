#pragma once
// The main window's single-selection list. Its frame is drawn last, over the
// entries and the scroll bar, on the whole screen pixels nearest its edges:
// on a screen scaled by a fraction (1.25, 1.5, 1.75) the frame is a fraction
// of a screen pixel wide, and the entries and the scroll bar, drawn after the
// list itself, would cover the screen pixel its right and bottom lines fall on.

#include <QListWidget>

class QPainter;

namespace quorbit {

class FramedList : public QListWidget {
  public:
    explicit FramedList(QWidget* parent);

  protected:
    bool event(QEvent* event) override;

  private:
    class FrameOverlay;
    void PaintFrame(QPainter& painter) const;

    FrameOverlay* frame_ = nullptr;
};

} // namespace quorbit
