/*
 * Applies geometry::scaled to whole rectangles and to font sizes. A rectangle's x and width use
 * the reference and target widths, its y and height the heights, and a point size the heights
 * alone.
 */
#include "Scaling.h"

namespace geometry {

QRect scaledRect(const QRect& rect, const QSize& reference, const QSize& size) {
    const int refW = reference.width(), refH = reference.height();
    return QRect(int(scaled(rect.x(), refW, size.width())),
                 int(scaled(rect.y(), refH, size.height())),
                 int(scaled(rect.width(), refW, size.width())),
                 int(scaled(rect.height(), refH, size.height())));
}

int scaledPointSize(int pointSize, const QSize& reference, const QSize& size) {
    return int(scaled(pointSize, reference.height(), size.height()));
}

}  // namespace geometry
