#include "EngineRules.h"

#include <algorithm>
#include <cmath>

namespace rules {

float gainForVolume(int volume) {
    const float quotient = static_cast<float>(volume) / 100.0f;
    return std::tan(quotient);
}

int pictureDimension(int windowDimension) {
    if (windowDimension <= 0) return 0;
    return windowDimension - (windowDimension % 4);
}

int pictureSetting(int value) { return std::clamp(value, 0, 100); }

int brightnessValueFor(int setting) { return (pictureSetting(setting) - 50) * 600; }

int contrastValueFor(int setting) {
    // Outside 0..100 the scaler would get a contrast it cannot use (at or
    // below zero it reads outside its tables) or an overflowing product.
    setting = pictureSetting(setting);
    if (setting > 50) return setting * 3000 - 84464;
    if (setting < 50) return setting * 1000 + 15536;
    return 65536;
}

int skipCountForLevel(int level) {
    switch (level) {
        case 1: return 2;
        case 2: return 4;
        case 3: return 15;
        case 4: return 30;
        default: return 1;
    }
}

uint32_t dueMsForDts(int64_t dts) {
    return static_cast<uint32_t>(static_cast<int64_t>(static_cast<double>(dts) * kMsPerUnit));
}

int64_t FrameIndexEstimator::estimate(int64_t dts, int64_t codedPictureNumber, int64_t frameCount,
                                      int64_t durationUs) {
    const double seconds = static_cast<double>(dts) / 30.0;
    const int64_t wholeSeconds = durationUs / 1000000;
    // A recording shorter than a second has no whole second to divide by: its
    // pictures are counted at the nominal 30 per second.
    const double rate = wholeSeconds > 0
                            ? static_cast<double>(frameCount) / static_cast<double>(wholeSeconds)
                            : 30.0;
    const double position = seconds * rate;
    if (first_) {
        first_ = false;
        offset_ = static_cast<int64_t>(position - static_cast<double>(codedPictureNumber));
        return codedPictureNumber;
    }
    return static_cast<int64_t>(position - static_cast<double>(offset_));
}

int normalInterval(uint32_t due, uint32_t elapsed) {
    if (elapsed <= due) return static_cast<int>(due - elapsed) + 33;
    // A wait never ends on the exact millisecond and due times step by 33 or
    // 34 ms: a picture met a tick or two after its time is on time. Counting it
    // late would show the next one some 30 ms early, a judder every few frames.
    if (elapsed - due <= kLateToleranceMs) return 33 - static_cast<int>(elapsed - due);
    return -1;
}

int shortInterval(uint32_t t0, uint32_t t1, uint32_t t2, uint32_t t3) {
    const int interval = 33 - static_cast<int>(t3 - t0) + static_cast<int>(t2 - t1);
    return interval < 0 ? 1 : interval;
}

int16_t scaleSample(int16_t sample, float gain) {
    const float scaled = static_cast<float>(sample) * gain;
    if (scaled >= 32767.0f) return 32767;
    if (scaled <= -32768.0f) return -32768;
    return static_cast<int16_t>(static_cast<int32_t>(scaled));  // truncates toward zero
}

}  // namespace rules
