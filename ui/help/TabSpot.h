#pragma once
// An invisible rectangle over one tab of a help picture: it draws nothing,
// shows its own cursor and reports clicks.

#include <QWidget>

namespace quorbit {

class TabSpot : public QWidget {
    Q_OBJECT
  public:
    TabSpot(const char* name, const QRect& place, const QCursor& cursor, QWidget* page);

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool pressed_ = false;
};

} // namespace quorbit
