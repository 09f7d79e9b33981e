// libFuzzer target: any bytes, read as the tail of an MP4 recording and as a
// ".korv" file, must neither crash nor read out of bounds; the axes always
// come out of equal length; a ".korv" read block by block gives what it gives
// read at once; and every value that comes out is a reading (whose graph point
// the panel can draw) or missing.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "PanelArithmetic.h"
#include "TelemetryParser.h"
#include "TelemetryValues.h"

namespace {

bool sameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && (a.empty() || !std::memcmp(a.data(), b.data(), a.size() * 4));
}

bool same(const telemetry::TelemetryData& a, const telemetry::TelemetryData& b) {
    return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z) &&
           a.gps.size() == b.gps.size() &&
           (a.gps.empty() ||
            !std::memcmp(a.gps.data(), b.gps.data(), a.gps.size() * sizeof(GpsSample)));
}

void check(const telemetry::TelemetryData& d) {
    if (d.x.size() != d.y.size() || d.x.size() != d.z.size()) std::abort();
    if (d.x.size() > telemetry::maxGSensorRecords || d.gps.size() > telemetry::maxGpsSamples)
        std::abort();
    // Every value is a reading or missing; a reading's point is where the
    // graph can draw it.
    for (const std::vector<float>* axis : {&d.x, &d.y, &d.z})
        for (float v : *axis) {
            if (!std::isnan(v) && !telemetry::isGSensorReading(v)) std::abort();
            const double y = telemetry::graphPointY(v);
            if (std::isnan(y) != std::isnan(v)) std::abort();
            if (!std::isnan(y) && std::abs(telemetry::curveCoordinate(y, -2.5f)) > 40000)
                std::abort();
        }
    for (const GpsSample& s : d.gps) {
        const bool noPosition = std::isnan(s.latitude) && std::isnan(s.longitude);
        if (!noPosition && !telemetry::isPosition(s.latitude, s.longitude)) std::abort();
        if (!std::isnan(s.speedKmh) && !telemetry::isSpeedReading(s.speedKmh)) std::abort();
        int figure = -1;
        if (telemetry::speedFigure(s.speedKmh, &figure) && (figure < 0 || figure > 999))
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t mode = data[0];
    ++data;
    --size;

    // An exact copy, so that any read past the input is caught.
    std::vector<unsigned char> bytes(data, data + size);
    telemetry::TelemetryData mp4;
    const size_t searchStart = size < 4 ? size : mode % 5;
    telemetry::parseMp4Tail(bytes.data(), bytes.size(), searchStart, mp4);
    check(mp4);

    const char* text = reinterpret_cast<const char*>(bytes.data());
    telemetry::TelemetryData whole;
    if (telemetry::parseKorv(text, size, true, whole) != size) std::abort();
    check(whole);

    // Block by block, as the reader feeds a file, with the block size taken
    // from the first byte.
    const size_t block = 1 + mode % 200;
    telemetry::TelemetryData parts;
    std::vector<char> held;
    for (size_t at = 0; at < size || at == 0; at += block) {
        const size_t take = at < size ? std::min(block, size - at) : 0;
        held.insert(held.end(), text + at, text + at + take);
        const bool end = at + block >= size;
        const size_t used = telemetry::parseKorv(held.data(), held.size(), end, parts);
        if (used > held.size()) std::abort();
        held.erase(held.begin(), held.begin() + std::ptrdiff_t(used));
        if (held.size() >= telemetry::korvLineBytes) std::abort();
        if (end) break;
    }
    if (!held.empty() || !same(whole, parts)) std::abort();
    return 0;
}
