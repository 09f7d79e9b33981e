#pragma once
#include <cstdint>

namespace platform {

// Milliseconds since an arbitrary start, wrapping at 2^32 like the system tick
// count the pacing arithmetic is written for.
uint32_t tickCount();

// Sleeps the calling thread for at least the given number of milliseconds.
void sleepMs(int ms);

}  // namespace platform
