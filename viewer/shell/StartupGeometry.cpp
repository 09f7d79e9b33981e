/*
 * Sizes the first window from the work area's height and the base aspect, then caps and centres
 * it.
 */
#include "StartupGeometry.h"

#include <QtGlobal>
#include <algorithm>

QRect initialWindowGeometry(const QRect& availableArea, const QSize& baseSize) {
    int height = availableArea.height();
    int width = qRound(double(height) * double(baseSize.width()) / double(baseSize.height()));
    // A 1200-high area with a 1920x1080 base gives 2133 wide, capped to 1024x576.
    width = std::min(width, 1024);
    height = std::min(height, 576);
    const int x = std::max((availableArea.width() - width) / 2, 0);
    const int y = std::max((availableArea.height() - height) / 2, 0);
    return QRect(x, y, width, height);
}
