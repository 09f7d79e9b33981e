/*
 * A mutex-guarded deque of audio packets: push adds at the front and takeOldest removes from the
 * back, so packets leave in the order they came.
 */
#include "SoundQueue.h"

void SoundQueue::push(FFMPEG_AUDIO_DATA&& record) {
    std::lock_guard<std::mutex> lock(mutex_);
    queued_.push_front(std::move(record));
}

bool SoundQueue::takeOldest(FFMPEG_AUDIO_DATA& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (queued_.empty()) return false;
    // Moved out before pop_back, which destroys that element.
    out = std::move(queued_.back());
    queued_.pop_back();
    return true;
}

void SoundQueue::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    queued_.clear();
}

size_t SoundQueue::size() {
    std::lock_guard<std::mutex> lock(mutex_);
    return queued_.size();
}
