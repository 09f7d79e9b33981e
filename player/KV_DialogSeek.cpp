// Decoder switching and seeking of KV_Dialog (decode thread): the steady and
// the catch-up decoder taking turns at key frames, and seeks landed on the
// picture of their target.
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

extern "C" {
#include <libavutil/cpu.h>
}

#include "EngineMutexes.h"
#include "KV_Dialog.h"
#include "platform/Tick.h"

// The picture a seek lands on: queued at once, outside the speed levels; the
// display shows it first, at once.
bool KV_Dialog::queueLandingPicture(AVFrame* frame) {
    auto picture = scalePicture(frame);
    if (!picture) return false;
    landingPending_ = false;
    const int64_t dts = frameDts(frame);
    landedDueMs_ = rules::dueMsForDts(static_cast<uint32_t>(dts));
    PushVideoFrame(std::move(picture), dts, frame->coded_picture_number);
    av_frame_unref(lastSkipped_);
    seekHandled_ = landingRequest_;
    return true;
}

// Whether a decoded picture is where the seek lands: the first at or after
// its target, or, landing at or before a held position, the first after it
// (the one kept before it is then the picture landed on).
bool KV_Dialog::landingReached(AVFrame* frame) {
    if (landingAtOrBefore_)
        return static_cast<int64_t>(rules::dueMsForDts(frameDts(frame))) > landingDueMs_;
    const int64_t ts = pictureTime(frame);
    return ts == AV_NOPTS_VALUE || ts >= landingTime_;
}

// A landing that ends without a picture (the recording ended first): the
// display goes on with what is queued.
void KV_Dialog::landingOver() {
    landingPending_ = false;
    seekHandled_ = landingRequest_;
}

// At a key frame the other decoder may take over: the catch-up decoder once
// the queue is well filled, the steady one when the queue runs low. The key
// frame's packet waits while the decoder in use gives out what it still
// holds, one picture per step; then the other one starts from the key frame.
bool KV_Dialog::startDecoderSwitch() {
    if (!steadyDecoder_ || landingPending_) return false;
    // Once steady play has gone on for a while without it, the catch-up
    // decoder's threads and pictures are given back; seeks in a row keep it.
    if (videoCodecContext_ == steadyDecoder_ && catchUpDecoder_ &&
        platform::tickCount() - catchUpUsedAt_ >= rules::kCatchUpKeepMs)
        freeCatchUpDecoder();
    const size_t queued = pictures_.size();
    const size_t low = lowQueue();
    AVCodecContext* next = videoCodecContext_;
    // Caught up (a seek landed, the queue refilled): the steady decoder goes
    // on from the next key frame.
    if (videoCodecContext_ == catchUpDecoder_ && queued >= low) next = steadyDecoder_;
    // At the first key frame the queue is low only because decoding is
    // starting, which the steady decoder does sooner (fewer pictures in
    // flight); at a later one a low queue means it falls behind.
    if (videoCodecContext_ == steadyDecoder_ && queued < low && lastPicture_ &&
        openCatchUpDecoder(false))
        next = catchUpDecoder_;
    if (next == videoCodecContext_) return false;
    av_packet_move_ref(pendingKeyPacket_, packet_);
    avcodec_send_packet(videoCodecContext_, nullptr);
    nextDecoder_ = next;
    switchingDecoder_ = true;
    continueDecoderSwitch();
    return true;
}

void KV_Dialog::continueDecoderSwitch() {
    if (avcodec_receive_frame(videoCodecContext_, decodedFrame_) >= 0) {
        takePicture();
        av_frame_unref(decodedFrame_);
        return;
    }
    avcodec_flush_buffers(videoCodecContext_);
    videoCodecContext_ = nextDecoder_;
    switchingDecoder_ = false;
    avcodec_send_packet(videoCodecContext_, pendingKeyPacket_);
    av_packet_unref(pendingKeyPacket_);
    receivePictures();
}

// Threads of the catch-up decoder: as many as FFmpeg's automatic choice (one
// more than the processors), but for a short catch-up no more than
// rules::kMostCatchUpThreads. Each thread holds pictures of its own in flight (about
// 7 MB at 1080p): a few are enough to land within a second of pictures of a
// key frame, while one far from its key frame needs them all.
int KV_Dialog::catchUpThreads(bool far) {
    if (workerThreads() > 0) return workerThreads();
    const int all = std::min(av_cpu_count() + 1, rules::kMostDecoderThreads);
    return far ? all : std::min(all, rules::kMostCatchUpThreads);
}

bool KV_Dialog::openCatchUpDecoder(bool far) {
    const int threads = catchUpThreads(far);
    if (catchUpDecoder_ && catchUpDecoderThreads_ < threads) freeCatchUpDecoder();
    if (!catchUpDecoder_ &&
        openDecoder(formatContext_->streams[videoStream_], &catchUpDecoder_, threads))
        catchUpDecoderThreads_ = threads;
    catchUpUsedAt_ = platform::tickCount();
    return catchUpDecoder_ != nullptr;
}

// How many pictures lie between the key frame a seek starts from and its
// landing time (both in the stream's time base), from the recording's index;
// INT64_MAX when it cannot tell.
int64_t KV_Dialog::picturesBeforeLanding(int64_t landing) const {
    AVStream* st = formatContext_->streams[videoStream_];
    const int at = av_index_search_timestamp(st, landing, AVSEEK_FLAG_BACKWARD);
    const AVIndexEntry* key = at >= 0 ? avformat_index_get_entry(st, at) : nullptr;
    const AVRational rate = st->avg_frame_rate.num > 0 ? st->avg_frame_rate : st->r_frame_rate;
    if (!key || rate.num <= 0 || rate.den <= 0) return INT64_MAX;
    return av_rescale_q(std::max<int64_t>(0, landing - key->timestamp), st->time_base,
                        av_inv_q(rate));
}

// Frees the catch-up decoder and gives its memory back to the system. Its
// threads' pictures and tables leave free space in their own heaps, at their
// tops, which the heap keeps while trimming is held off for the queue's sake
// (malloc_trim returns only free space below a heap's top): trimming is let
// happen while they are freed.
void KV_Dialog::freeCatchUpDecoder() {
    mallopt(M_TRIM_THRESHOLD, 0);
    avcodec_free_context(&catchUpDecoder_);
    malloc_trim(0);
    mallopt(M_TRIM_THRESHOLD, rules::kHeapTrimThreshold);
}

// Forgets a switch of decoders under way (a seek starts anew).
void KV_Dialog::cancelDecoderSwitch() {
    switchingDecoder_ = false;
    av_packet_unref(pendingKeyPacket_);
}

uint32_t KV_Dialog::SetSeekTime(int32_t microseconds) {
    std::lock_guard<std::mutex> lock(engineMutexes().seekTime);
    seekTarget_ = microseconds;
    seekAtOrBefore_ = false;
    return ++seekRequested_;
}

int64_t KV_Dialog::GetSeekTime() {
    std::lock_guard<std::mutex> lock(engineMutexes().seekTime);
    return seekTarget_;
}

// The display found that the picture of the held position is not among the
// pictures kept: it is decoded anew, unless a seek asked for meanwhile sets
// another position anyway.
void KV_Dialog::requestHeldPicture(int64_t heldMs) {
    {
        std::lock_guard<std::mutex> lock(engineMutexes().seekTime);
        if (seekPending()) return;
        seekTarget_ = heldMs * 1000;
        seekAtOrBefore_ = true;
        ++seekRequested_;
    }
    events_.set(kEventSeek);
}

void KV_Dialog::SeekTo(int64_t target) {
    SetSeekTime(static_cast<int32_t>(target));
    landRequestedSeeks();
}

// Decode thread: lands the newest seek asked for. One asked for while another
// is landing takes over at once, so no seek is lost and the picture lands on
// the newest target.
void KV_Dialog::landRequestedSeeks() {
    for (;;) {
        int64_t target;
        bool atOrBefore;
        uint32_t request;
        {
            std::lock_guard<std::mutex> lock(engineMutexes().seekTime);
            target = seekTarget_;
            atOrBefore = seekAtOrBefore_;
            request = seekRequested_;
        }
        // A landing put off by a picture rebuild goes on in the decode steps.
        if (request == seekHandled_ || request == seekStarted_) return;
        seekStarted_ = request;
        landSeek(target, atOrBefore, request);
    }
}

// Lands on the target itself: from the key frame at or before it, the
// pictures before the target are decoded and dropped, and the first picture at
// or after it (for a held position, the newest at or before it) is queued
// first. Whatever the key frames' spacing, every engine then shows the picture
// of the same moment. Stops early when a newer seek is asked for.
void KV_Dialog::landSeek(int64_t target, bool atOrBefore, uint32_t request) {
    if (!mediaOpened_ || target > duration_ || target < 0) {
        seekHandled_ = request;
        return;
    }
    seeking_ = true;
    bool catchUp = false;
    {
        std::lock_guard<std::mutex> decodeLock(engineMutexes().decode);
        if (!atOrBefore && landOnKeptPicture(target)) {
            seekHandled_ = request;
            seeking_ = false;
            if (windowCreated_) window_.sendMessage(platform::WindowMessage::SeekDone);
            return;
        }
        const AVRational timeBase = formatContext_->streams[videoStream_]->time_base;
        // The first time stamp at or after the target, in the stream's units
        // (for a held position the last one at or before it).
        const AVRounding rounding = atOrBefore ? AV_ROUND_DOWN : AV_ROUND_UP;
        const int64_t landing =
            av_rescale_q_rnd(target, AV_TIME_BASE_Q, timeBase,
                             static_cast<AVRounding>(rounding | AV_ROUND_PASS_MINMAX));
        if (av_seek_frame(formatContext_, videoStream_, landing, AVSEEK_FLAG_BACKWARD) >= 0) {
            ClearQueues();
            // A target a few pictures after its key frame is reached as soon
            // on the decode thread alone; further on the catch-up decoder
            // lands the seek, with every thread when it lies far from its key
            // frame.
            cancelDecoderSwitch();
            if (catchUpDecoder_) avcodec_flush_buffers(catchUpDecoder_);
            if (steadyDecoder_) avcodec_flush_buffers(steadyDecoder_);
            const int64_t before = picturesBeforeLanding(landing);
            if (steadyDecoder_) videoCodecContext_ = steadyDecoder_;
            if (!(steadyDecoder_ && before <= rules::kSteadyLanding) &&
                openCatchUpDecoder(before > rules::kFarLanding))
                videoCodecContext_ = catchUpDecoder_;
            if (audioCodecContext_) avcodec_flush_buffers(audioCodecContext_);
            eofReached_ = false;
            decoderDrained_ = false;
            landingTime_ = landing;
            landingDueMs_ = target / 1000;
            landingAtOrBefore_ = atOrBefore;
            landingRequest_ = request;
            landingPending_ = true;
            av_frame_unref(lastSkipped_);
            // While the picture is being rebuilt for a new size nothing is
            // queued: the steps land the seek once the rebuild is done.
            catchUp = !isReconfiguring();
        } else {
            // The display is re-synchronised to what is queued all the same.
            seekFailed_ = true;
            seekHandled_ = request;
        }
    }
    // The catch-up decodes without the decode lock: only this thread uses the
    // file and the decoders (its own steps wait for the seek to end).
    bool overtaken = false;
    for (bool landed = !catchUp; !landed;) {
        if (seekRequested_ != request) {
            overtaken = true;
            break;
        }
        tellPartnerAlive();
        landed = DecodeAfterSeek();
    }
    if (catchUp && !overtaken && landingPending_) landingOver();
    seeking_ = false;
    if (!overtaken && windowCreated_) window_.sendMessage(platform::WindowMessage::SeekDone);
}

// A target whose own picture is still kept (queued, or shown a moment ago),
// with every picture of the speed level after it queued, is landed on without
// decoding again: the pictures before it are dropped and decoding goes on
// where it is. A seek to a moment just shown, as a request to get in step
// after single frames is, then lands at once however busy the machine, where
// decoding from a far key frame could take seconds. Only when the time stamps
// are whole 1/30 s units, so that the kept picture is surely the first at or
// after the target.
bool KV_Dialog::landOnKeptPicture(int64_t target) {
    if (timeBaseNum_ != 1 || timeBaseDen_ % rules::kUnitsPerSecond != 0 || isReconfiguring())
        return false;
    const auto wanted = static_cast<int32_t>(av_rescale_q_rnd(
        target, AV_TIME_BASE_Q, AVRational{1, rules::kUnitsPerSecond}, AV_ROUND_UP));
    return pictures_.lock().landOn(wanted);
}

bool KV_Dialog::DecodeAfterSeek() {
    const int r = av_read_frame(formatContext_, packet_);
    if (r < 0) {
        // Any failed read ends the catch-up, not only the end of the file: a
        // broken file must not hold the decode thread here for ever. The
        // pictures still in the decoder are the last chance to land.
        eofReached_ = true;
        decoderDrained_ = false;
        avcodec_send_packet(videoCodecContext_, nullptr);
        if (!drainOnePicture()) decoderDrained_ = true;
        return true;
    }
    bool done = false;
    if (packet_->stream_index == videoStream_) {
        avcodec_send_packet(videoCodecContext_, packet_);
        receivePictures();
        done = !landingPending_;
    }
    av_packet_unref(packet_);
    return done;
}
