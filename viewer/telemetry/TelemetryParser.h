#pragma once

// The two telemetry formats of the camera, read from memory: the "gxyz" and
// "fram" boxes near the end of an MP4 recording, and the lines of a ".korv"
// companion file. Nothing here touches files or threads, so the rules can be
// tested and fuzzed on plain bytes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "GpsSample.h"

namespace telemetry {

// What one source holds: the G-sensor axes (always of equal length, in file
// order, as stored) and the GPS samples. A stored value that cannot be a
// reading (see TelemetryValues.h) is kept as NaN, in its place: a G-sensor
// value on its own, a position's latitude and longitude together.
struct TelemetryData {
    std::vector<float> x, y, z;
    std::vector<GpsSample> gps;
    // Records were left out because a list was full (see the limits below).
    bool capped = false;

    void clear();
    bool full() const;
};

// How many G-sensor records, and as many "fram" records, a camera stores a
// second.
constexpr int recordsPerSecond = 30;

// Besides those records a camera stores one GPS sample a second, and a
// recording lasts minutes. What is read of a source stops at a day's worth of
// each, far beyond any recording, so that an endless file cannot take all
// memory.
constexpr std::size_t maxGSensorRecords = 24 * 3600 * recordsPerSecond;
constexpr std::size_t maxGpsSamples = 24 * 3600;

// Only this many bytes at the end of an MP4 recording are searched (14,400
// "fram" records).
constexpr std::int64_t mp4TailBytes = 1267200;
// The search reads the tail in chunks of this many bytes.
constexpr std::size_t mp4ChunkBytes = 180;
constexpr std::size_t gxyzRecordBytes = 40;
constexpr std::size_t framRecordBytes = 88;
// Only every this many-th "fram" record of a box becomes a GPS sample: one a
// second.
constexpr int framThinning = recordsPerSecond;

// Where the tail of a file of `fileSize` bytes begins, and where the bytes to
// load begin: up to 4 bytes earlier, so that the size field of a box whose
// tag starts the tail is there too.
std::int64_t mp4TailStart(std::int64_t fileSize);
std::int64_t mp4LoadStart(std::int64_t fileSize);

// Reads the telemetry boxes of an MP4 tail. `data` holds the file's bytes from
// the load start to the end of the file; the search begins at index
// `searchStart` (the tail start minus the load start, 0..4). Appends to `out`.
void parseMp4Tail(const unsigned char* data, std::size_t size, std::size_t searchStart,
                  TelemetryData& out);

// Longest line of a ".korv" file; a longer line continues as the next line.
constexpr std::size_t korvLineBytes = 179;

// Reads the lines of a ".korv" file and appends their records to `out` (up to
// the limits above).
// Consumes whole lines only and returns how many bytes it consumed, so that a
// file can be fed block by block (the rest is fed again with the next block);
// with `atEnd` it consumes everything. `malformedLine` is called for each line
// that has not exactly five fields.
std::size_t parseKorv(const char* data, std::size_t size, bool atEnd, TelemetryData& out,
                      const std::function<void()>& malformedLine = {});

}  // namespace telemetry
