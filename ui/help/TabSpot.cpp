#include "ui/help/TabSpot.h"

#include "ui/help/AccessibleTabs.h"

#include <QMouseEvent>

namespace quorbit {

TabSpot::TabSpot(const char* name, const QRect& place, const QCursor& cursor, bool current,
                 QWidget* row)
    : QWidget(row), current_(current) {
    InstallAccessibleTabs();
    setObjectName(QString::fromLatin1(name));
    setGeometry(place);
    setCursor(cursor);
}

// A click is a left press and release both on the spot, as with a button.
void TabSpot::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void TabSpot::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) {
        emit clicked();
    }
}

} // namespace quorbit
