#include "PanelArithmetic.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "TelemetryValues.h"

namespace telemetry {

int clampedInt(double value, int lo, int hi) {
    if (!(value >= lo)) return lo;
    if (value >= hi) return hi;
    return static_cast<int>(value);
}

int speedFontPointSize(int height) {
    if (height <= 0) return 0;
    const qint64 dH = panelBaseHeight - qint64(height);
    // Smaller than the base the figure shrinks from 40 points; taller, it
    // grows from 37.
    qint64 size = 40 - 50 * dH / height;
    if (size > 40) size = 37 - 50 * dH / height;
    return int(std::clamp<qint64>(size, 1, 4096));
}

QRect speedTextRect(int width, int height) {
    const qint64 dW = panelBaseWidth - qint64(width);
    const qint64 dH = panelBaseHeight - qint64(height);
    return QRect(int(70 - 70 * dW / panelBaseWidth), int(30 - 30 * dH / panelBaseHeight),
                 int(150 - 150 * dW / panelBaseWidth), int(60 - 60 * dH / panelBaseHeight));
}

bool speedFigure(float kmh, int* figure) {
    const double rounded = double(kmh) + 0.5;
    if (!(rounded >= 0 && rounded < 1000)) return false;
    *figure = static_cast<int>(rounded);
    return true;
}

int graphWidthK(qint64 count) { return count > 730 ? 311 : 322; }

qint64 graphPointX(qint64 t, qint64 count) { return (t + 1) * graphWidthK(count) / count + 26; }

double graphPointY(float value) {
    if (!isGSensorReading(value)) return std::numeric_limits<double>::quiet_NaN();
    return 61.0 + std::trunc(double(value * -48.0f / 2.0f));
}

int curveCoordinate(double c, float shrink) {
    const float base = float(c);
    return clampedInt(double(base - base * shrink), -(1 << 30), 1 << 30);
}

qint64 cursorBaseX(long current, long total) {
    const long limit = LONG_MAX / 311;
    current = std::clamp(current, -limit, limit);
    return qint64(current * 311 / total + 26);
}

float shrinkOf(int base, int size) { return float(base - size) / float(base); }

int scaledCoordinate(double c, float shrink, int limit) {
    // Far outside any panel either way; keeps the float arithmetic finite.
    const float base = float(std::clamp(c, -1e7, 1e7));
    return clampedInt(double(base - base * shrink), 0, std::max(0, limit));
}

}  // namespace telemetry
