#pragma once

#include <QRect>
#include <QSize>

// First geometry of the main window: the height of the work area with the
// aspect of the base size, limited to at most 1024x576 (each side on its
// own), centred in the work area by its width and height only (its own left
// and top are not added), never at a negative position.
QRect initialWindowGeometry(const QRect& availableArea, const QSize& baseSize);
