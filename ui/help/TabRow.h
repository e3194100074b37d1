#pragma once
// The row that holds a help page's five tab spots, over the picture's tabs.
// It draws nothing; to assistive technology it is a page tab list and each
// spot in it a page tab, so that a screen reader says "General, tab,
// selected, 1 of 5".

#include <QWidget>

namespace quorbit {

class TabRow : public QWidget {
    Q_OBJECT
  public:
    // Spans the tab spots' places on the page (kTabSpotRects).
    explicit TabRow(QWidget* page);
};

} // namespace quorbit
