#pragma once
#include <cstdint>

namespace platform {

// Milliseconds of the monotonic clock, cut to 32 bits: the engines and the
// viewer read the same clock, so a moment the viewer stamps on a command means
// the same to both engines. The pacing takes differences of these values,
// which stay right across the wrap at 2^32.
uint32_t tickCount();

// Sleeps the calling thread for at least the given number of milliseconds.
void sleepMs(int ms);

}  // namespace platform
