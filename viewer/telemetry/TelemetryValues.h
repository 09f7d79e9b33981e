#pragma once

// Which stored values can be readings of the camera's sensors. A value that
// cannot be one is missing: the reader keeps it as NaN, the panels and the
// report show nothing for it, the curve leaves it out, and no position
// outside the earth's coordinates ever reaches a map page or the geocoder.

#include <cmath>

namespace telemetry {

// The largest G-sensor reading there can be, in g. The camera's sensor is a
// MEMS accelerometer; the widest full scale such parts offer is +-400 g (the
// high-g parts; those of cameras measure +-2 to +-16 g), and even a car crash
// stays in the tens of g. A value beyond is no reading, whatever sensor wrote it.
constexpr double maxGSensorReading = 400;

inline bool isGSensorReading(double g) {
    return std::isfinite(g) && std::fabs(g) <= maxGSensorReading;
}

// Decimal degrees on the earth: latitude -90..90, longitude -180..180.
inline bool isPosition(double latitude, double longitude) {
    return std::isfinite(latitude) && std::isfinite(longitude) && std::fabs(latitude) <= 90 &&
           std::fabs(longitude) <= 180;
}

// A car's ground speed in km/h: not negative, below 1000.
inline bool isSpeedReading(double kmh) { return kmh >= 0 && kmh < 1000; }

}  // namespace telemetry
