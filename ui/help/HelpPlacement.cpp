/*
 * The x and y coordinates are replaced or kept independently, so a single out-of-range coordinate
 * leaves the other one still updated.
 */
#include "ui/help/HelpPlacement.h"

#include "calc/NumberText.h"

namespace quorbit {

void HelpPlacement::StorePosition(QPointF cornerTwips) {
    leftWin_ = RoundEven32(cornerTwips.x()).value_or(leftWin_);
    topWin_ = RoundEven32(cornerTwips.y()).value_or(topWin_);
}

} // namespace quorbit
