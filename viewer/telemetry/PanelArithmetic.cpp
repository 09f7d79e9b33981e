#include "PanelArithmetic.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "TelemetryValues.h"
#include "geometry/Scaling.h"

namespace telemetry {

namespace {

// The speed figure's rectangle in the base panel.
constexpr QRect speedTextBaseRect(70, 30, 150, 60);
// The figure's point size moves 50 points per panel height of difference:
// down from 40 in a smaller panel, up from 37 in a taller one.
constexpr qint64 speedPointsPerHeight = 50;
constexpr qint64 speedPointsSmaller = 40;
constexpr qint64 speedPointsTaller = 37;
constexpr qint64 largestPointSize = 4096;

// The G-sensor graph's time axis in base coordinates: from x 26, 322 pixels
// wide, or 311 for a source of more than 730 samples; the time cursor always
// spans 311.
constexpr qint64 graphLeftX = 26;
constexpr int graphWidthShort = 322;
constexpr int graphWidthLong = 311;
constexpr qint64 longSourceSamples = 730;
// The zero line of the readings, and the pixels of one g, upward.
constexpr double graphZeroY = 61.0;
constexpr float graphPixelsPerG = 24.0f;

}  // namespace

int clampedInt(double value, int lo, int hi) {
    if (!(value >= lo)) return lo;
    if (value >= hi) return hi;
    return static_cast<int>(value);
}

int speedFontPointSize(int height) {
    if (height <= 0) return 0;
    const qint64 change = speedPointsPerHeight * (panelBaseHeight - qint64(height)) / height;
    qint64 size = speedPointsSmaller - change;
    if (size > speedPointsSmaller) size = speedPointsTaller - change;
    return int(std::clamp<qint64>(size, 1, largestPointSize));
}

QRect speedTextRect(int width, int height) {
    return geometry::scaledRect(speedTextBaseRect, QSize(panelBaseWidth, panelBaseHeight),
                                QSize(width, height));
}

bool speedFigure(float kmh, int* figure) {
    const double rounded = double(kmh) + 0.5;
    if (!(rounded >= 0 && rounded < 1000)) return false;
    *figure = static_cast<int>(rounded);
    return true;
}

int graphWidthK(qint64 count) {
    return count > longSourceSamples ? graphWidthLong : graphWidthShort;
}

qint64 graphPointX(qint64 t, qint64 count) {
    return (t + 1) * graphWidthK(count) / count + graphLeftX;
}

double graphPointY(float value) {
    if (!isGSensorReading(value)) return std::numeric_limits<double>::quiet_NaN();
    return graphZeroY - std::trunc(double(value * graphPixelsPerG));
}

int curveCoordinate(double c, float shrink) {
    const float base = float(c);
    return clampedInt(double(base - base * shrink), -(1 << 30), 1 << 30);
}

qint64 cursorBaseX(long current, long total) {
    const long limit = LONG_MAX / graphWidthLong;
    current = std::clamp(current, -limit, limit);
    return qint64(current * graphWidthLong / total + graphLeftX);
}

float shrinkOf(int base, int size) { return float(base - size) / float(base); }

int scaledCoordinate(double c, float shrink, int limit) {
    // Far outside any panel either way; keeps the float arithmetic finite.
    const float base = float(std::clamp(c, -1e7, 1e7));
    return clampedInt(double(base - base * shrink), 0, std::max(0, limit));
}

}  // namespace telemetry
