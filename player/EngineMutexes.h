#pragma once
#include <mutex>

// The engine's locks, each the engine's own (the queues hold theirs:
// PictureQueue, SoundQueue). Its queues, settings and seek requests are its
// own data: shared with the other engine, a lock would let an engine held up
// by a busy machine (or stopped) in the middle of its work hold the other one
// up with it, and the two engines keep in step through their shared block
// instead (KV_DialogPair.cpp).
struct EngineMutexes {
    std::mutex decode;  // a whole decode step, seek positioning or picture rebuild
    std::mutex changeDecode;
    std::mutex changeDimension;
    std::mutex seekTime;
    std::mutex brightness;
    std::mutex contrast;
    std::mutex volume;
    std::mutex mute;
    std::mutex clearData;
    std::mutex pause;
};

// The process's one set.
EngineMutexes& engineMutexes();
