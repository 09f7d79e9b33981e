#pragma once
#include <mutex>

#include "platform/NamedMutex.h"

// The engine's locks. Both running engines open the same names, so a lock
// taken by one engine also holds off the other; the decode lock is the
// engine's own: decoding is most of an engine's work, and shared it would
// make the two decode in turn, so that one engine held up by a busy machine
// in the middle of a step would hold the other one's pictures up with it.
struct EngineMutexes {
    platform::NamedMutex queue{"QueueMutex"};
    platform::NamedMutex audio{"AudioMutex"};
    std::mutex decode;  // a whole decode step, seek positioning or picture rebuild
    platform::NamedMutex changeDecode{"ChangeDecodeMutex"};
    platform::NamedMutex changeDimension{"ChangeDimensionMutex"};
    platform::NamedMutex seekTime{"SeekTimeMutex"};
    platform::NamedMutex brightness{"BrightnessMutex"};
    platform::NamedMutex contrast{"ContrastMutex"};
    platform::NamedMutex volume{"VolumeMutex"};
    platform::NamedMutex mute{"MuteMutex"};
    platform::NamedMutex clearData{"ClearDataMutex"};
    platform::NamedMutex pause{"PauseMutex"};
};

// The process's one set, created on first use in the order above.
EngineMutexes& engineMutexes();
