#pragma once
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/WaveOutDevice.h"

// A ring of ten 4096-byte sound buffers in front of the sound device. A
// counting semaphore holds the buffers the device does not own: one is claimed
// before a buffer is filled and given back when the device has played it, so
// at most ten buffers wait at the device and the writer blocks when all ten do.
// Without a device the writer drops its data and never blocks.
class WaveOutQueue {
public:
    static constexpr int kBufferCount = 10;
    static constexpr size_t kBufferBytes = 4096;
    static constexpr int kSampleRate = 8000;

    WaveOutQueue() = default;
    ~WaveOutQueue();

    // Opens the device for 16-bit mono PCM at 8000 Hz and prepares the ring.
    bool InitWaveOut();

    // Copies the bytes into the ring; every full buffer goes to the device.
    void WriteWaveOut(const uint8_t* data, size_t length);

    // Pausing: the device stops at once and drops what it holds; the part of
    // the buffer being filled is then handed to the device.
    void PauseHandOver();

    // Stops and closes the device; a writer waiting for a buffer gives up.
    void Close();

    int current() const { return current_; }

private:
    void waitFreeBuffer();
    void releaseBuffer();
    void submitCurrent();

    platform::WaveOutDevice device_;
    std::mutex semaphoreLock_;
    std::condition_variable semaphoreCv_;
    int freeBuffers_ = kBufferCount;
    std::atomic<bool> closing_{false};

    int current_ = 0;
    bool mustWait_ = true;
    struct Slot {
        std::array<uint8_t, kBufferBytes> block{};
        size_t fill = 0;
    };
    std::vector<Slot> ring_ = std::vector<Slot>(kBufferCount);
    std::mutex ringLock_;  // the sound thread fills, pause and close hand over
};
