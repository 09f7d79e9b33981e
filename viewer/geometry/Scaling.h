#pragma once

// Scaling of a form designed at a reference size to the size it is shown at,
// as the map panel, the report window and the speed panel do it: a value v of
// the reference becomes v - v * (reference - size) / reference in integers,
// the product first and the quotient truncated toward zero. (The main
// window's layout rounds instead: scaledValue in LayoutTables.h.)

#include <QRect>
#include <QSize>
#include <QtGlobal>

namespace geometry {

constexpr qint64 scaled(qint64 value, qint64 reference, qint64 size) {
    return value - value * (reference - size) / reference;
}

// x and width follow the widths, y and height the heights.
QRect scaledRect(const QRect& rect, const QSize& reference, const QSize& size);

// A font's point size follows the heights.
int scaledPointSize(int pointSize, const QSize& reference, const QSize& size);

}  // namespace geometry
