/*
 * Reads the monotonic clock in milliseconds, keeping only the low 32 bits.
 */
#include "platform/EngineTick.h"

#include <ctime>

namespace platform {

quint32 engineTickCount() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return quint32(quint64(now.tv_sec) * 1000u + quint64(now.tv_nsec) / 1000000u);
}

}  // namespace platform
