#pragma once

// The arithmetic of the speed panel and the G-sensor graph. Both panels are
// designed at a base size of 349 x 119 and scale their drawing to the size
// they are given.

#include <QRect>
#include <QtGlobal>

namespace telemetry {

constexpr int panelBaseWidth = 349;
constexpr int panelBaseHeight = 119;

// The recordings' frame rate, and how often the camera's G-sensor reads.
constexpr int framesPerSecond = 30;
constexpr int gsensorReadingsPerSecond = 30;

// Telemetry holds one sample a second; a play position is a frame index.
inline int sampleIndexOf(int frame) { return frame / framesPerSecond; }

// Whether a panel shows the sample at `index` of `count`: a source with 10
// samples or fewer shows nothing, as does a position past the last sample.
inline bool showsSample(int index, int count) { return count > 10 && index >= 0 && index < count; }

// The reading of the current second is the first of that second, the one the
// graph draws for it.
inline int gsensorIndexOf(int sampleIndex) { return sampleIndex * gsensorReadingsPerSecond; }

// Converts a coordinate to an int clamped to lo..hi; NaN becomes lo.
int clampedInt(double value, int lo, int hi);

// Speed panel: the figure's point size for a panel `height` pixels high (0 for
// a panel without height), and the rectangle the figure is drawn in.
int speedFontPointSize(int height);
QRect speedTextRect(int width, int height);

// The whole km/h shown for a speed, rounded half up; false when the speed is
// not one a three-digit figure can show (outside 0..999 km/h, NaN).
bool speedFigure(float kmh, int* figure);

// G-sensor graph, in base coordinates: the x of the point for sample `t` of
// `count` samples, and the y of a reading (24 pixels a unit, upward, around
// y 61). A value that is no reading (see TelemetryValues.h) has no point: its
// y is NaN and the curve leaves it out.
int graphWidthK(qint64 count);
qint64 graphPointX(qint64 t, qint64 count);
double graphPointY(float value);

// A curve point's base coordinate drawn at the panel's scale: truncate(c -
// c * shrink), wherever that falls; the panel clips what lies outside it.
// Readings lie within 10,000 pixels of the base panel; the result is held
// within +-2^30 only so that it always fits an int.
int curveCoordinate(double c, float shrink);

// The x of the time cursor for a position of `current` ms of `total` ms
// (total > 0), in base coordinates.
qint64 cursorBaseX(long current, long total);

// The graph's shrink factor of one direction: (base - size) / base.
float shrinkOf(int base, int size);

// A base coordinate drawn at the panel's scale: truncate(c - c * shrink),
// clamped to 0..limit.
int scaledCoordinate(double c, float shrink, int limit);

}  // namespace telemetry
