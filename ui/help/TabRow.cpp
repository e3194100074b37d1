/*
 * The row takes the union of the five spot rectangles, QRect(13, 3, 459, 22). The spots are then
 * placed relative to it, which is why the page translates each rectangle by the row's position.
 */
#include "ui/help/TabRow.h"

#include "ui/help/AccessibleTabs.h"
#include "ui/help/HelpPageTable.h"

namespace quorbit {

TabRow::TabRow(QWidget* page) : QWidget(page) {
    InstallAccessibleTabs();
    setObjectName(QStringLiteral("TabRow"));
    QRect row;
    for (const QRect& spot : kTabSpotRects) {
        // A default QRect is null, so the first union simply yields the first spot's rectangle.
        row |= spot;
    }
    setGeometry(row);
    setAccessibleName(QStringLiteral("Help pages"));
}

} // namespace quorbit
