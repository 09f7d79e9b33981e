#include "WaveOutQueue.h"

#include <algorithm>
#include <chrono>
#include <cstring>

WaveOutQueue::~WaveOutQueue() { Close(); }

bool WaveOutQueue::InitWaveOut() {
    freeBuffers_ = kBufferCount;
    current_ = 0;
    mustWait_ = true;
    closing_ = false;
    return device_.open(kSampleRate, 1, [this] { releaseBuffer(); });
}

void WaveOutQueue::releaseBuffer() {
    {
        std::lock_guard<std::mutex> lock(semaphoreLock_);
        if (freeBuffers_ < kBufferCount) ++freeBuffers_;
    }
    semaphoreCv_.notify_all();
}

void WaveOutQueue::waitFreeBuffer() {
    std::unique_lock<std::mutex> lock(semaphoreLock_);
    semaphoreCv_.wait(lock, [this] { return freeBuffers_ > 0 || closing_; });
    if (freeBuffers_ > 0) --freeBuffers_;
}

// Hands the current slot to the device: its filled part only, as the rest
// still holds sound from ten buffers (2.5 s) earlier.
void WaveOutQueue::submitCurrent() {
    Slot& slot = ring_[current_];
    device_.write(slot.block.data(), slot.fill);
    slot.fill = 0;
    current_ = (current_ + 1) % kBufferCount;
    mustWait_ = true;
}

void WaveOutQueue::WriteWaveOut(const uint8_t* data, size_t length) {
    // Nothing can be played: drop the sound rather than wait for buffers that
    // no device will ever give back.
    if (!device_.isOpen() || closing_) return;
    std::unique_lock<std::mutex> lock(ringLock_);
    while (length > 0) {
        if (mustWait_) {
            lock.unlock();
            waitFreeBuffer();
            lock.lock();
            if (closing_) return;
            mustWait_ = false;
        }
        Slot& slot = ring_[current_];
        const size_t n = std::min(kBufferBytes - slot.fill, length);
        std::memcpy(slot.block.data() + slot.fill, data, n);
        slot.fill += n;
        data += n;
        length -= n;
        if (slot.fill < kBufferBytes) return;
        submitCurrent();
    }
}

void WaveOutQueue::PauseHandOver() {
    device_.reset();
    std::lock_guard<std::mutex> lock(ringLock_);
    if (!mustWait_) submitCurrent();
}

void WaveOutQueue::Close() {
    if (closing_.exchange(true)) return;
    semaphoreCv_.notify_all();
    device_.reset();
    device_.close();
}
