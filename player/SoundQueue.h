#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

// One queued sound packet, 16-bit mono 8000 Hz samples.
struct FFMPEG_AUDIO_DATA {
    int32_t sampleRate = 0;
    int32_t channels = 0;
    int32_t reserved = 0;
    int32_t size = 0;
    std::unique_ptr<uint8_t[]> data;
};

// The sound packets the decode thread queued for the sound thread. Every
// operation is one step under the queue's own lock, taken with no other lock
// after it.
class SoundQueue {
public:
    // Queues a packet after the others.
    void push(FFMPEG_AUDIO_DATA&& record);
    // Takes the oldest packet; false when none is queued.
    bool takeOldest(FFMPEG_AUDIO_DATA& out);
    void clear();
    size_t size();

private:
    std::mutex mutex_;
    std::deque<FFMPEG_AUDIO_DATA> queued_;  // new at the front, oldest at the back
};
