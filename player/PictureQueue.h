#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "EngineRules.h"

// One queued picture, scaled to the window's size, in planar YUV 4:2:0 with
// the recording's own values (its colour matrix and range): the Y plane
// (width x height bytes), then U and V (half the width x half the height,
// rounded up, each), lines packed, top line first. It is turned into the
// window's 32-bit pixels as it is drawn, in the recording's colours and with
// the brightness and contrast then in use (PictureConverter). End markers
// share the pixels of the last picture.
struct FFMPEG_VIDEO_DATA {
    bool isLast = false;  // ends the recording
    int32_t dts = 0;      // the picture's time stamp in 1/30 s units (low 32 bits)
    int32_t index = 0;    // estimated frame number
    int32_t width = 0;
    int32_t height = 0;
    int32_t size = 0;  // bytes in data
    std::shared_ptr<uint8_t[]> data;
    bool picked = false;  // chosen by the display: the next paint takes it
    // The picture comes right after the one queued before it: no picture its
    // speed level shows was left out between them.
    bool follows = false;
};

// The pictures the decode thread queued for the display, and the ones the
// paint took last (so that a command read after its moment still finds the
// picture of that moment). Both are reached only through a Locked view, which
// holds the queue's lock for as long as it lives.
class PictureQueue {
public:
    class Locked;
    // Takes the queue's lock; it is released as the view goes.
    Locked lock();
    // How many pictures are queued, counted under the lock alone.
    size_t size();

private:
    std::mutex mutex_;
    std::deque<FFMPEG_VIDEO_DATA> queued_;  // new at the front, oldest at the back
    std::deque<FFMPEG_VIDEO_DATA> taken_;   // newest last
};

class PictureQueue::Locked {
public:
    explicit Locked(PictureQueue& queue) : queue_(queue), lock_(queue.mutex_) {}
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

    bool empty() const { return queue_.queued_.empty(); }
    size_t size() const { return queue_.queued_.size(); }
    // Queues a picture after the others.
    void push(FFMPEG_VIDEO_DATA&& record) { queue_.queued_.push_front(std::move(record)); }
    // The i-th queued picture, oldest first; the newest queued.
    FFMPEG_VIDEO_DATA& oldest(size_t i) { return queue_.queued_[queue_.queued_.size() - 1 - i]; }
    const FFMPEG_VIDEO_DATA& newest() const { return queue_.queued_.front(); }
    // The queued pictures, newest first, and those taken last, newest last.
    std::deque<FFMPEG_VIDEO_DATA>& queued() { return queue_.queued_; }
    const std::deque<FFMPEG_VIDEO_DATA>& queued() const { return queue_.queued_; }
    const std::deque<FFMPEG_VIDEO_DATA>& taken() const { return queue_.taken_; }

    // Takes the oldest picture out of the queue (not kept as taken).
    bool takeOldest(FFMPEG_VIDEO_DATA& out);
    // The paint takes the pictures the display picked, oldest first, keeping
    // the last few of them; `out` is the last one. False when none was picked.
    bool takePicked(FFMPEG_VIDEO_DATA& out);
    // Paused at `held`: pictures of later moments that were picked or taken
    // go back to the queue, and so does the one of the moment held, to be
    // shown again.
    void rewindTo(int64_t held);
    // The picture of a held position among those taken and those queued.
    rules::HeldPicture findHeldPicture(int64_t held) const;
    // Drops the queued pictures `level` does not show and forgets those
    // taken. A kept picture follows the one before it only if no picture of
    // the level was left out between them (never with morePictures: the level
    // shows more than the one before). True when the newest queued picture is
    // followed by such a gap.
    bool keepShownAtLevel(int level, bool morePictures);
    // Lands a seek on the kept picture of time stamp `wanted` (queued, or
    // taken last): it and the newer ones, unpicked, become the queue, which
    // it starts with a gap before it. Refused when it is not kept, or a newer
    // one does not follow the one before it.
    bool landOn(int32_t wanted);
    // Empties the queue and forgets the pictures taken.
    void clear();

private:
    PictureQueue& queue_;
    std::lock_guard<std::mutex> lock_;
};

inline PictureQueue::Locked PictureQueue::lock() { return Locked(*this); }
inline size_t PictureQueue::size() { return lock().size(); }
