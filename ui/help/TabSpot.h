#pragma once
// An invisible rectangle over one tab of a help picture: it draws nothing,
// shows its own cursor and reports clicks. Placed in a TabRow, whose
// coordinates its place is given in.

#include <QWidget>

namespace quorbit {

class TabSpot : public QWidget {
    Q_OBJECT
  public:
    // current: the spot over the tab of the page it is on.
    TabSpot(const char* name, const QRect& place, const QCursor& cursor, bool current,
            QWidget* row);

    bool IsCurrent() const { return current_; }

    // A click made without the pointer, as assistive technology presses it.
    void Click() { emit clicked(); }

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool current_;
    bool pressed_ = false;
};

} // namespace quorbit
