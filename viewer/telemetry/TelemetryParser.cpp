#include "TelemetryParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "TelemetryValues.h"

namespace telemetry {

void TelemetryData::clear() {
    x.clear();
    y.clear();
    z.clear();
    gps.clear();
    capped = false;
}

bool TelemetryData::full() const {
    return x.size() >= maxGSensorRecords && gps.size() >= maxGpsSamples;
}

namespace {

std::uint32_t bigEndian32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
           std::uint32_t(p[3]);
}

double littleEndianDouble(const unsigned char* p) {
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits << 8 | p[i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Advances a match of a four-letter tag by one byte. The letters of both
// tags are all different, so a byte that breaks a partial match can itself
// only start a new one.
int advanceMatch(int matched, unsigned char c, const char* tag) {
    if (c == static_cast<unsigned char>(tag[matched])) return matched + 1;
    return c == static_cast<unsigned char>(tag[0]) ? 1 : 0;
}

enum class Box { None, Gxyz, Fram };

constexpr float missing = std::numeric_limits<float>::quiet_NaN();

// The stored values as the viewer keeps them; see TelemetryData.
void appendGSensor(TelemetryData& out, double x, double y, double z) {
    if (out.x.size() >= maxGSensorRecords) {
        out.capped = true;
        return;
    }
    const auto reading = [](double g) { return isGSensorReading(g) ? float(g) : missing; };
    out.x.push_back(reading(x));
    out.y.push_back(reading(y));
    out.z.push_back(reading(z));
}

void appendGps(TelemetryData& out, double latitude, double longitude, double kmh) {
    if (out.gps.size() >= maxGpsSamples) {
        out.capped = true;
        return;
    }
    GpsSample sample;
    const bool position = isPosition(latitude, longitude);
    sample.latitude = position ? float(latitude) : missing;
    sample.longitude = position ? float(longitude) : missing;
    sample.speedKmh = isSpeedReading(kmh) ? float(kmh) : missing;
    out.gps.push_back(sample);
}

}  // namespace

std::int64_t mp4TailStart(std::int64_t fileSize) {
    return std::max<std::int64_t>(0, fileSize - mp4TailBytes);
}

std::int64_t mp4LoadStart(std::int64_t fileSize) {
    return std::max<std::int64_t>(0, mp4TailStart(fileSize) - 4);
}

void parseMp4Tail(const unsigned char* data, std::size_t size, std::size_t searchStart,
                  TelemetryData& out) {
    // One flag for both tags: once any box has been read, "gxyz" is no longer
    // looked for, so only a G-sensor box before every GPS box counts.
    bool boxRead = false;
    std::size_t pos = searchStart;
    while (pos < size) {
        const std::size_t end = std::min(pos + mp4ChunkBytes, size);
        int gxyz = 0;
        int fram = 0;
        Box box = Box::None;
        std::size_t tagEnd = 0;
        for (std::size_t i = pos; i < end; ++i) {
            if (!boxRead && (gxyz = advanceMatch(gxyz, data[i], "gxyz")) == 4) {
                box = Box::Gxyz;
                tagEnd = i + 1;
                break;
            }
            if ((fram = advanceMatch(fram, data[i], "fram")) == 4) {
                box = Box::Fram;
                tagEnd = i + 1;
                break;
            }
        }

        if (box == Box::None) {
            // A tag cut by the chunk's end is read again whole with the next
            // chunk. A short chunk is the end of the file: nothing follows.
            const int partial = std::max(gxyz, fram);
            pos = partial > 0 && end - pos == mp4ChunkBytes ? end - partial : end;
            continue;
        }

        // The size field precedes the tag; the 8 header bytes it counts never
        // make a whole record. A size field before the file's start reads 0.
        const std::uint32_t boxSize = tagEnd >= 8 ? bigEndian32(data + tagEnd - 8) : 0;
        const std::size_t recordBytes = box == Box::Gxyz ? gxyzRecordBytes : framRecordBytes;
        const std::size_t records =
            std::min<std::size_t>(boxSize / recordBytes, (size - tagEnd) / recordBytes);
        const unsigned char* record = data + tagEnd;
        if (box == Box::Gxyz) {
            const std::size_t room = maxGSensorRecords - std::min(out.x.size(), maxGSensorRecords);
            out.x.reserve(out.x.size() + std::min(records, room));
            out.y.reserve(out.y.size() + std::min(records, room));
            out.z.reserve(out.z.size() + std::min(records, room));
            for (std::size_t k = 0; k < records; ++k, record += recordBytes)
                appendGSensor(out, littleEndianDouble(record), littleEndianDouble(record + 8),
                              littleEndianDouble(record + 16));
        } else {
            for (std::size_t k = 0; k < records; ++k, record += recordBytes) {
                if (k % framThinning) continue;
                appendGps(out, littleEndianDouble(record) / 100.0,
                          littleEndianDouble(record + 8) / 100.0,
                          littleEndianDouble(record + 24) * 1.852);
            }
        }
        boxRead = true;
        pos = tagEnd + records * recordBytes;
    }
}

namespace {

// White space as Latin-1 text knows it.
bool isSpace(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x85 || c == 0xA0;
}

struct Field {
    const char* begin;
    const char* end;
};

Field trimmed(Field f) {
    while (f.begin < f.end && isSpace(static_cast<unsigned char>(*f.begin))) ++f.begin;
    while (f.end > f.begin && isSpace(static_cast<unsigned char>(f.end[-1]))) --f.end;
    // A plus sign is allowed where a minus sign is.
    if (f.end - f.begin > 1 && *f.begin == '+' && f.begin[1] != '+' && f.begin[1] != '-') ++f.begin;
    return f;
}

// The field as a number in the C locale; a field that is not wholly a number
// (or not one this type can hold) reads as 0.
template <typename T>
T number(Field f) {
    f = trimmed(f);
    T value{};
    const auto result = std::from_chars(f.begin, f.end, value);
    if (result.ec != std::errc() || result.ptr != f.end || f.begin == f.end) return T{};
    return value;
}

void parseKorvLine(const char* line, std::size_t length, TelemetryData& out,
                   const std::function<void()>& malformedLine) {
    Field fields[5];
    int count = 0;
    const char* begin = line;
    const char* const end = line + length;
    for (const char* p = line;; ++p) {
        if (p == end || *p == ',') {
            if (count == 5) {
                count = 6;  // too many; the count is all that matters now
                break;
            }
            fields[count++] = {begin, p};
            begin = p + 1;
            if (p == end) break;
        }
    }
    if (count != 5) {
        if (malformedLine) malformedLine();
        return;
    }
    switch (number<int>(fields[0])) {
        case 1:
            appendGSensor(out, number<double>(fields[2]), number<double>(fields[3]),
                          number<double>(fields[4]));
            break;
        case 2:
            appendGps(out, number<double>(fields[2]), number<double>(fields[3]),
                      number<double>(fields[4]));
            break;
        default:
            break;
    }
}

}  // namespace

std::size_t parseKorv(const char* data, std::size_t size, bool atEnd, TelemetryData& out,
                      const std::function<void()>& malformedLine) {
    std::size_t pos = 0;
    while (pos < size) {
        const std::size_t available = std::min(size - pos, korvLineBytes);
        const void* newline = std::memchr(data + pos, '\n', available);
        std::size_t length;
        if (newline)
            length = static_cast<const char*>(newline) - (data + pos) + 1;
        else if (available == korvLineBytes || atEnd)
            length = available;
        else
            break;  // the rest of the line comes with the next block
        parseKorvLine(data + pos, length, out, malformedLine);
        pos += length;
    }
    return pos;
}

}  // namespace telemetry
