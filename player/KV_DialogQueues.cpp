// The queues of KV_Dialog: pictures and sound packets are queued by the
// decode thread and taken by the display, the paint and the sound thread,
// each queue under its own lock (PictureQueue, SoundQueue).
#include <cstring>
#include <mutex>
#include <new>

#include "EngineMutexes.h"
#include "KV_Dialog.h"

void KV_Dialog::PushVideoFrame(std::shared_ptr<uint8_t[]> picture, int64_t dts,
                               int64_t codedPictureNumber) {
    FFMPEG_VIDEO_DATA record;
    record.size = pictureBytes_;
    record.data = std::move(picture);
    record.isLast = static_cast<int64_t>(videoFrameCount_) == dts + 1;
    record.dts = static_cast<int32_t>(dts);
    record.index = static_cast<int32_t>(
        indexEstimator_.estimate(dts, codedPictureNumber, videoFrameCount_, duration_));
    record.width = pictureWidth_;
    record.height = pictureHeight_;
    record.follows = !gapBeforeNext_.exchange(false);
    lastQueuedDue_ = rules::dueMsForDts(static_cast<uint32_t>(record.dts));
    // Kept for the end markers, which show the last picture again.
    lastPicture_ = record.data;
    lastPictureWidth_ = record.width;
    lastPictureHeight_ = record.height;
    pictures_.lock().push(std::move(record));
}

void KV_Dialog::PushAudioPacket(const uint8_t* data, int size) {
    if (size <= 0) return;
    FFMPEG_AUDIO_DATA record;
    record.sampleRate = audioCodecContext_ ? audioCodecContext_->sample_rate : 0;
    record.channels = audioCodecContext_ ? audioCodecContext_->ch_layout.nb_channels : 0;
    record.size = size;
    record.data.reset(new (std::nothrow) uint8_t[size]);
    if (!record.data) return;
    std::memcpy(record.data.get(), data, size);
    sounds_.push(std::move(record));
}

void KV_Dialog::ClearQueues() {
    {
        std::lock_guard<std::mutex> lock(engineMutexes().clearData);
        clearing_ = true;
    }
    pictures_.lock().clear();  // those taken too: of another position or size
    gapBeforeNext_ = true;
    sounds_.clear();
    std::lock_guard<std::mutex> lock(engineMutexes().clearData);
    clearing_ = false;
}

bool KV_Dialog::peekPicture(size_t fromOldest, FFMPEG_VIDEO_DATA& out) {
    FFMPEG_VIDEO_DATA queued;
    {
        PictureQueue::Locked pictures = pictures_.lock();
        if (fromOldest >= pictures.size()) return false;
        queued = pictures.oldest(fromOldest);
    }
    out = queued;
    out.size = queued.width * queued.height * kShownBytesPerPixel;
    out.data.reset(new uint8_t[out.size]);
    PictureConverter converter;
    return converter.convert(queued.data.get(), queued.width, queued.height, queued.width,
                             queued.height, pictureColour_, rules::kNeutralSetting,
                             rules::kNeutralSetting, out.data.get(),
                             queued.width * kShownBytesPerPixel);
}
