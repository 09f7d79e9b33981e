#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// The sound device as a queue of buffers: they are submitted in order and
// played, and each one reports "done" through a callback (called on the
// device's own thread) when it has been played or was dropped by reset(), so
// the engine knows when a buffer of its ring is free again.
// Over SDL2 audio; SDL_AUDIODRIVER=disk writes what would be heard to a file.
class WaveOutDevice {
public:
    using DoneCallback = std::function<void()>;

    WaveOutDevice() = default;
    ~WaveOutDevice();
    WaveOutDevice(const WaveOutDevice&) = delete;
    WaveOutDevice& operator=(const WaveOutDevice&) = delete;

    // Opens the default device for signed 16-bit little-endian PCM. Returns
    // false, cleanly and at once, when no device can be opened.
    bool open(int sampleRate, int channels, DoneCallback onDone);
    bool isOpen() const;

    // Queues a copy of the buffer for playing. Returns false when not open.
    bool write(const void* data, size_t bytes);

    // Stops at once: every queued buffer is dropped and reported done. The
    // dropped buffers are reported on the calling thread before it returns.
    void reset();

    // Resets and closes the device; no callback runs after it returns. Neither
    // reset() nor close() may be called from inside the done callback.
    void close();

private:
    struct Impl;
    Impl* impl_ = nullptr;
};

}  // namespace platform
