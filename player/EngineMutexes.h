#pragma once
#include "platform/NamedMutex.h"

// The engine's twelve named locks. Both running engines open the same names,
// so a lock taken by one engine also holds off the other.
struct EngineMutexes {
    platform::NamedMutex queue{"QueueMutex"};
    platform::NamedMutex audio{"AudioMutex"};
    platform::NamedMutex decode{"DecodeMutex"};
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
