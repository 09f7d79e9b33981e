#pragma once

#include <QSize>
#include <Qt>

// Fixed layout of the main window's widgets at 1024x576, 1600x900, 1280x720
// and the base size 1920x1080, and the proportional arithmetic used to scale
// the layout to any other size.

struct LayoutRow {
    int x;
    int y;
    int width;
    int height;
    int pointSize;
    int iconWidth;   // -1: no icon step
    int iconHeight;  // -1: no icon step
};

// How a table sets a button's icon size.
enum class IconStep { None, Keep, Expand };

// How scaling sets a button's icon size, depending on whether the new size
// keeps the aspect of the reference size.
enum class ScaleIcon {
    None,
    KeepOrIgnore,    // KeepAspectRatio, or the box itself when the aspect changes
    ExpandOrIgnore,  // KeepAspectRatioByExpanding, or the box itself
    Keep,            // always KeepAspectRatio
    Expand,          // always KeepAspectRatioByExpanding
};

struct LayoutEntry {
    const char* objectName;
    bool setsFont;  // false: the widget keeps inheriting its parent's font
    IconStep tableIcon;
    ScaleIcon scaleIcon;
};

constexpr int layoutWidgetCount = 50;
constexpr int layoutTableCount = 4;

// Table index per window size: 0 1024x576, 1 1600x900, 2 1280x720, 3 1920x1080.
extern const LayoutEntry layoutOrder[layoutWidgetCount];
extern const LayoutRow layoutTables[layoutTableCount][layoutWidgetCount];

// v - qRound(v * delta / ref), in double precision with halves rounded up.
int scaledValue(int value, int delta, int ref);

// Whether the height-to-width ratio of newSize differs from that of refSize by
// at most 0.1.
bool keepsAspect(const QSize& refSize, const QSize& newSize);

// The mode in which scaling fits a button's icon size into its box.
Qt::AspectRatioMode scaleIconMode(ScaleIcon icon, bool keepAspect);
