#pragma once
#include <cstdint>
#include <string>

// Pure rules of the player engine, kept apart so that they can be checked on
// their own: gain, picture size, colour values, speed levels, frame index
// estimate, display pacing and sample scaling.
namespace rules {

// Milliseconds per time-stamp unit (time stamps are counted at 30 per second).
constexpr double kMsPerUnit = 33.33333;

// tan(volume / 100) with the quotient and the tangent in single precision.
float gainForVolume(int volume);

// A picture dimension for a window dimension: rounded down to a multiple of 4.
int pictureDimension(int windowDimension);

// A brightness or contrast setting brought into 0..100, the range the viewer
// sends; any other number is taken as the nearest end.
int pictureSetting(int value);

// Scaler brightness and contrast (16.16 fixed point) for settings 0..100;
// other numbers count as the nearest setting.
int brightnessValueFor(int setting);
int contrastValueFor(int setting);

// Decoded pictures per queued picture at a speed level (0..5).
int skipCountForLevel(int level);

// Milliseconds after the clock base at which a time stamp is due, as the
// 32-bit value the pacing arithmetic works with.
uint32_t dueMsForDts(int64_t dts);

// Frame index estimate: the first record after opening fixes an offset so that
// it gets its coded picture number; later ones are placed by their time.
class FrameIndexEstimator {
public:
    // frameCount and durationUs describe the recording; dts in 1/30 s units.
    int64_t estimate(int64_t dts, int64_t codedPictureNumber, int64_t frameCount,
                     int64_t durationUs);
    void reset() { first_ = true; offset_ = 0; }

private:
    bool first_ = true;
    int64_t offset_ = 0;
};

// The display's next wait at normal speed for a record due at `due` ms and
// handled at `elapsed` ms after the clock base: due - elapsed + 33 when the
// record is on time (up to kLateToleranceMs after its due time), -1 when late.
constexpr uint32_t kLateToleranceMs = 2;
int normalInterval(uint32_t due, uint32_t elapsed);

// Interval after the fast-level rule: 33 less the work time plus the gap
// between the two reads after the report, at least 1.
int shortInterval(uint32_t t0, uint32_t t1, uint32_t t2, uint32_t t3);

// A 16-bit sample times the gain, truncated toward zero and saturated.
int16_t scaleSample(int16_t sample, float gain);

}  // namespace rules
