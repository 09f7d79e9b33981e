// Display side of KV_Dialog: pacing of the queued pictures, drawing, capture
// and single-frame stepping.
#include <cstdio>
#include <mutex>
#include <new>

#include "EngineMutexes.h"
#include "KV_Dialog.h"
#include "platform/ImageFile.h"
#include "platform/Tick.h"

bool KV_Dialog::peekOldest(int32_t& dts, bool& isLast) {
    std::lock_guard<platform::NamedMutex> lock(engineMutexes().queue);
    if (videoQueue_.empty()) return false;
    const FFMPEG_VIDEO_DATA& oldest = videoQueue_.back();
    dts = oldest.dts;
    isLast = oldest.isLast;
    // The record the display reports: its values are taken as unsigned.
    currentDts_ = static_cast<uint32_t>(oldest.dts);
    currentFrameEstimate_ = static_cast<uint32_t>(oldest.index);
    return true;
}

void KV_Dialog::endOfRecording() {
    playing_ = false;
    SendFramePosition(true);
    if (windowCreated_) window_.sendMessage(platform::WindowMessage::EndOfPlay);
}

void KV_Dialog::ThreadProc_Display() {
    startTick_ = platform::tickCount();
    displayInterval_ = 33;
    displayLateToggle_ = false;
    // The seek whose first picture the pacing has started from: once per seek,
    // by whichever path meets that picture first.
    uint32_t pacedSeek = seekLanded_;

    auto rebase = [this](int32_t dts) {
        startTick_ = platform::tickCount() - rules::dueMsForDts(static_cast<uint32_t>(dts));
    };
    // Fast levels and single steps: shown every 33 ms less the work time.
    auto showShort = [this]() {
        const uint32_t t0 = platform::tickCount();
        SendFramePosition(false);
        const uint32_t t1 = platform::tickCount();
        const uint32_t t2 = platform::tickCount();
        window_.invalidate();
        const uint32_t t3 = platform::tickCount();
        displayInterval_ = rules::shortInterval(t0, t1, t2, t3);
    };
    // The first picture of a seek: paced from the seek command (see
    // startAfterSeek), or from now when it took too long.
    auto startAfterSeek = [this, &rebase](int32_t dts) {
        if (!anchorAfterSeek()) rebase(dts);
    };

    while (displayRunning_) {
        const int event = events_.waitAny(kEventSeekDone, kEventCapture, displayInterval_);
        if (!displayRunning_) break;

        if (event == kEventCapture) {
            captureRequested_ = true;
            window_.invalidate();
            continue;
        }

        int32_t dts = 0;
        bool isLast = false;
        if (event == kEventSeekDone) {
            // Shown at once, paused or not, unless the time-out path below has
            // met this seek's first picture already and paces from it.
            const uint32_t landed = seekLanded_;
            if (landed == pacedSeek) continue;
            if (!playing_ || !peekOldest(dts, isLast)) continue;
            pacedSeek = landed;
            if (isLast) {
                endOfRecording();
                return;
            }
            showShort();
            startAfterSeek(dts);
            continue;
        }

        // Time-out.
        if (!playingReported_) {
            playingReported_ = true;
            SendStateByCode(KV_PLAYING_STATE);
        }
        if (isPaused() || isReconfiguring() || !playing_) continue;
        if (!peekOldest(dts, isLast)) continue;
        if (isLast) {
            endOfRecording();
            return;
        }
        // The first picture after a seek may be met here, before the seek's
        // own wake-up: its pacing starts the same way, and only once.
        const uint32_t landed = seekLanded_;
        if (landed != pacedSeek) {
            pacedSeek = landed;
            startAfterSeek(dts);
        }

        if (speedLevel_ == 0) {
            SendFramePosition(false);
            window_.invalidate();
            const uint32_t now = platform::tickCount();
            const uint32_t due = rules::dueMsForDts(static_cast<uint32_t>(dts));
            const uint32_t elapsed = now - startTick_;
            int interval = rules::normalInterval(due, elapsed);
            if (interval > 100) {
                // Far too early: the clock no longer matches, start again here.
                interval = 33;
                rebase(dts);
            } else if (interval < 0) {
                // Late: catch up at 1 ms and 33 ms in turn.
                interval = displayLateToggle_ ? 33 : 1;
                displayLateToggle_ = !displayLateToggle_;
            }
            displayInterval_ = interval;
        } else {
            // The clock follows the picture, so normal play continues from it
            // without a jump.
            showShort();
            rebase(dts);
        }
    }
}

// The picture found by a seek is shown as soon as it is decoded; the ones
// after it are paced as if the seek target had been reached a settling time
// after the seek command came in, rather than from when this engine's decoding
// happened to end. Both engines get the command at the same moment and the same
// target, while their decoding takes different times (the shared decode lock
// even makes one wait for the other): so the front and rear pictures stay in
// step. A seek that took far longer (or one not given as a command) is paced
// from where the display has got to; false then.
bool KV_Dialog::anchorAfterSeek() {
    const uint32_t now = platform::tickCount();
    const uint32_t issued = seekTick_;
    if (now - issued > kSeekCatchUpMs) return false;
    startTick_ = issued + kSeekSettleMs - static_cast<uint32_t>(seekAnchorMs_.load());
    return true;
}

void KV_Dialog::DrawFrame() {
    if (!playing_) return;
    bool captured = false;
    {
        std::lock_guard<platform::NamedMutex> lock(engineMutexes().queue);
        if (videoQueue_.empty()) return;
        FFMPEG_VIDEO_DATA record = std::move(videoQueue_.back());
        videoQueue_.pop_back();

        const bool sizeChanged =
            record.width != lastDrawnWidth_ || record.height != lastDrawnHeight_;
        // Drawn unstretched at the top-left corner; a picture of a new size
        // first clears what the old one leaves uncovered.
        const int stride = record.width * kPictureBytesPerPixel;
        window_.drawBgrx32(record.data.get(), record.width, record.height, stride, sizeChanged);

        if (captureRequested_.exchange(false)) {
            std::string path;
            {
                std::lock_guard<std::mutex> pathLock(captureLock_);
                path = capturePath_;
            }
            // The result is not reported: the capture counts as done either way.
            if (!path.empty())
                platform::saveImage(path, record.data.get(), record.width, record.height, stride,
                                    platform::PixelLayout::Bgrx32);
            captured = true;
        }
        lastDrawnWidth_ = record.width;
        lastDrawnHeight_ = record.height;
        shownPicture_ = std::move(record);
    }
    if (captured && isMain_) SendStateByCode(KV_MAIN_CAPTURED_STATE);
}

void KV_Dialog::RedrawShownPicture() {
    if (!playing_ || !shownPicture_.data) return;
    int width, height;
    {
        std::lock_guard<platform::NamedMutex> lock(engineMutexes().changeDimension);
        width = rules::pictureDimension(targetWidth_);
        height = rules::pictureDimension(targetHeight_);
    }
    if (width <= 0 || height <= 0) return;
    if (width != shownPicture_.width || height != shownPicture_.height) {
        // The picture on show, scaled: the next decoded picture brings the full
        // detail back.
        FFMPEG_VIDEO_DATA scaled;
        scaled.size = width * height * kPictureBytesPerPixel;
        scaled.data.reset(new (std::nothrow) uint8_t[scaled.size]);
        SwsContext* scaler =
            sws_getContext(shownPicture_.width, shownPicture_.height, kPictureFormat, width, height,
                           kPictureFormat, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaled.data || !scaler) {
            sws_freeContext(scaler);
            return;
        }
        const uint8_t* source[1] = {shownPicture_.data.get()};
        const int sourceStride[1] = {shownPicture_.width * kPictureBytesPerPixel};
        uint8_t* target[1] = {scaled.data.get()};
        const int targetStride[1] = {width * kPictureBytesPerPixel};
        sws_scale(scaler, source, sourceStride, 0, shownPicture_.height, target, targetStride);
        sws_freeContext(scaler);
        scaled.isLast = shownPicture_.isLast;
        scaled.dts = shownPicture_.dts;
        scaled.index = shownPicture_.index;
        scaled.width = width;
        scaled.height = height;
        shownPicture_ = std::move(scaled);
    }
    window_.drawBgrx32(shownPicture_.data.get(), width, height, width * kPictureBytesPerPixel,
                       true);
    lastDrawnWidth_ = width;
    lastDrawnHeight_ = height;
}

void KV_Dialog::ShowOneFrame() {
    stepping_ = true;
    {
        std::lock_guard<platform::NamedMutex> lock(engineMutexes().pause);
        paused_ = true;
    }
    if (!playing_) return;
    int32_t dts = 0;
    bool isLast = false;
    if (!peekOldest(dts, isLast)) return;
    if (isLast) {
        endOfRecording();
        return;
    }
    SendFramePosition(false);
    stepShowPending_ = true;
    window_.invalidate();
}
