// Decoding pipeline of KV_Dialog: opening, picture rebuild, decode steps and
// speed levels. Decoder switching and seeking are in KV_DialogSeek.cpp, the
// queues in KV_DialogQueues.cpp.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>

extern "C" {
#include <libavutil/cpu.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

#include "EngineMutexes.h"
#include "KV_Dialog.h"
#include "WaveOutQueue.h"
#include "platform/Tick.h"

namespace {

const AVRational kUnit = {1, rules::kUnitsPerSecond};  // the unit of positions

// A scaler with bicubic filtering into the queued pictures' format, whose
// work is split into slices over several threads, so that scaling keeps up
// with a multi-threaded decoder. It only scales: the values keep their range
// (full or limited), to be read in the recording's colours when drawn.
SwsContext* makeScaler(int srcWidth, int srcHeight, AVPixelFormat srcFormat, bool fullRange,
                       int dstWidth, int dstHeight, int threads) {
    SwsContext* c = sws_alloc_context();
    if (!c) return nullptr;
    av_opt_set_int(c, "srcw", srcWidth, 0);
    av_opt_set_int(c, "srch", srcHeight, 0);
    av_opt_set_int(c, "src_format", srcFormat, 0);
    av_opt_set_int(c, "src_range", fullRange, 0);
    av_opt_set_int(c, "dst_range", fullRange, 0);
    av_opt_set_int(c, "dstw", dstWidth, 0);
    av_opt_set_int(c, "dsth", dstHeight, 0);
    av_opt_set_int(c, "dst_format", KV_Dialog::kPictureFormat, 0);
    av_opt_set_int(c, "sws_flags", SWS_BICUBIC, 0);
    av_opt_set_int(c, "threads", threads, 0);
    if (sws_init_context(c, nullptr, nullptr) < 0) {
        sws_freeContext(c);
        return nullptr;
    }
    return c;
}

void keepBuffer(void*, uint8_t*) {}

// Points the frame into the buffer (lines packed), without owning it, so that
// the threaded scaler writes straight into it.
bool attachPicture(AVFrame* frame, uint8_t* buffer, int bytes, int width, int height) {
    av_buffer_unref(&frame->buf[0]);
    av_image_fill_arrays(frame->data, frame->linesize, buffer, KV_Dialog::kPictureFormat, width,
                         height, 1);
    frame->width = width;
    frame->height = height;
    frame->format = KV_Dialog::kPictureFormat;
    frame->buf[0] = av_buffer_create(buffer, bytes, keepBuffer, nullptr, 0);
    return frame->buf[0] != nullptr;
}

}  // namespace

namespace {
std::atomic<int> configuredThreads{0};
}  // namespace

void KV_Dialog::setWorkerThreads(int threads) { configuredThreads = threads > 0 ? threads : 0; }

int KV_Dialog::workerThreads() { return configuredThreads; }

bool KV_Dialog::openDecoder(AVStream* stream, AVCodecContext** context, int threads) {
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) return false;
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    if (!ctx) return false;
    if (avcodec_parameters_to_context(ctx, stream->codecpar) < 0) {
        avcodec_free_context(&ctx);
        return false;
    }
    ctx->pkt_timebase = stream->time_base;
    // 0 lets the decoder choose from the processors (one more than they are).
    ctx->thread_count = threads;
    ctx->thread_type = FF_THREAD_SLICE | FF_THREAD_FRAME;
    if (avcodec_open2(ctx, codec, nullptr) < 0) {
        avcodec_free_context(&ctx);
        return false;
    }
    *context = ctx;
    return true;
}

int64_t KV_Dialog::rescaleToUnits(int64_t timestamp) const {
    if (timestamp == AV_NOPTS_VALUE) return 0;
    if (timeBaseNum_ == 1 && timeBaseDen_ == rules::kUnitsPerSecond) return timestamp;
    return av_rescale_q(timestamp, AVRational{timeBaseNum_, timeBaseDen_}, kUnit);
}

bool KV_Dialog::OpenMedia() {
    brightnessInUse_ = rules::kNeutralSetting;
    contrastInUse_ = rules::kNeutralSetting;
    // Nothing is decoded or shown before the window has its size.
    setReconfiguring(true);
    ClearQueues();

    auto fail = [this](const char* what) {
        std::fprintf(stderr, "KV_MediaPlayer: %s: %s\n", what, mediaPath_.c_str());
        return false;
    };

    formatContext_ = avformat_alloc_context();
    if (!formatContext_) return fail("out of memory");
    if (avformat_open_input(&formatContext_, mediaPath_.c_str(), nullptr, nullptr) != 0) {
        formatContext_ = nullptr;  // freed by avformat_open_input on failure
        return fail("cannot open the recording");
    }
    if (avformat_find_stream_info(formatContext_, nullptr) < 0)
        return fail("no stream information in the recording");

    for (unsigned i = 0; i < formatContext_->nb_streams; ++i) {
        const AVMediaType type = formatContext_->streams[i]->codecpar->codec_type;
        if (type == AVMEDIA_TYPE_VIDEO && videoStream_ < 0) {
            AVStream* st = formatContext_->streams[i];
            videoStream_ = static_cast<int>(i);
            videoFrameCount_ = static_cast<int32_t>(st->nb_frames);
            timeBaseNum_ = st->time_base.num;
            timeBaseDen_ = st->time_base.den;
        } else if (type == AVMEDIA_TYPE_AUDIO && audioStream_ < 0) {
            audioStream_ = static_cast<int>(i);
        }
    }
    if (videoStream_ < 0) return fail("no video stream in the recording");

    AVStream* video = formatContext_->streams[videoStream_];
    // Two decoders: one that decodes on this thread alone for steady play,
    // where more threads only cost processor time and memory, and one with
    // several threads, which catches up (after a seek far enough from its key
    // frame, when the queue runs low while playing). The second is made when
    // it is needed and freed after a moment of steady play, so that its
    // threads and pictures are held only meanwhile. They take turns at key
    // frames. With one worker one decoder does both.
    const int threads = workerThreads();
    if (threads == 0 || threads > rules::kSteadyDecoderThreads) {
        if (!openDecoder(video, &steadyDecoder_, rules::kSteadyDecoderThreads))
            return fail("no decoder for the video");
        videoCodecContext_ = steadyDecoder_;
    } else {
        if (!openDecoder(video, &catchUpDecoder_, threads)) return fail("no decoder for the video");
        videoCodecContext_ = catchUpDecoder_;
    }
    pendingKeyPacket_ = av_packet_alloc();
    if (!pendingKeyPacket_) return fail("out of memory");

    decodedFrame_ = av_frame_alloc();
    audioFrame_ = av_frame_alloc();
    lastSkipped_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (!decodedFrame_ || !audioFrame_ || !lastSkipped_ || !packet_) return fail("out of memory");

    pictureColour_ = PictureColour::of(videoCodecContext_->pix_fmt, videoCodecContext_->colorspace,
                                       videoCodecContext_->color_range);
    const int w = videoCodecContext_->width, h = videoCodecContext_->height;
    if (w <= 0 || h <= 0) return fail("video without a picture size");
    if (!buildPicture(w, h)) return fail("cannot convert the video's pictures");

    if (audioStream_ >= 0 &&
        !openDecoder(formatContext_->streams[audioStream_], &audioCodecContext_, 1)) {
        // Sound that cannot be decoded is left out: the pictures play without
        // it, as a recording without sound does.
        std::fprintf(stderr, "KV_MediaPlayer: no decoder for the sound, playing without it: %s\n",
                     mediaPath_.c_str());
        audioStream_ = -1;
    }
    if (audioStream_ >= 0) {
        AVStream* audio = formatContext_->streams[audioStream_];
        const AVCodecParameters* par = audio->codecpar;
        // The camera's own sound is played byte for byte; any other format is
        // decoded and converted, since its bytes are no 16-bit samples.
        audioPassThrough_ = par->codec_id == AV_CODEC_ID_PCM_S16LE &&
                            par->ch_layout.nb_channels == 1 &&
                            par->sample_rate == WaveOutQueue::kSampleRate;
        if (!audioPassThrough_) {
            AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
            if (swr_alloc_set_opts2(&resampler_, &mono, AV_SAMPLE_FMT_S16,
                                    WaveOutQueue::kSampleRate, &audioCodecContext_->ch_layout,
                                    audioCodecContext_->sample_fmt, audioCodecContext_->sample_rate,
                                    0, nullptr) < 0 ||
                swr_init(resampler_) < 0) {
                swr_free(&resampler_);  // the recording then plays without sound
            }
        }
    }

    duration_ = formatContext_->duration == AV_NOPTS_VALUE ? 0 : formatContext_->duration;

    // Positions and the frame count are in 1/30 s units: a recording stored in
    // another time base, or without a frame count, counts its length in them.
    if (!(timeBaseNum_ == 1 && timeBaseDen_ == rules::kUnitsPerSecond) || videoFrameCount_ <= 0) {
        int64_t units = 0;
        if (video->duration != AV_NOPTS_VALUE && video->duration > 0)
            units = av_rescale_q(video->duration, video->time_base, kUnit);
        else if (duration_ > 0)
            units = av_rescale(duration_, rules::kUnitsPerSecond, AV_TIME_BASE);
        if (units > 0) videoFrameCount_ = static_cast<int32_t>(units);
    }
    return true;
}

void KV_Dialog::CloseMedia() {
    av_packet_free(&packet_);
    av_frame_free(&pictureFrame_);
    lastPicture_.reset();
    av_frame_free(&decodedFrame_);
    av_frame_free(&audioFrame_);
    av_frame_free(&lastSkipped_);
    landingPending_ = false;
    sws_freeContext(scaler_);
    scaler_ = nullptr;
    sws_freeContext(steadyScaler_);
    steadyScaler_ = nullptr;
    swr_free(&resampler_);
    videoCodecContext_ = nullptr;
    avcodec_free_context(&catchUpDecoder_);
    avcodec_free_context(&steadyDecoder_);
    av_packet_free(&pendingKeyPacket_);
    switchingDecoder_ = false;
    avcodec_free_context(&audioCodecContext_);
    if (formatContext_) avformat_close_input(&formatContext_);
    mediaOpened_ = false;
}

// Makes the scaler for pictures of width x height in place of the old one;
// each picture is then scaled straight into its own queue record.
bool KV_Dialog::buildPicture(int width, int height) {
    sws_freeContext(scaler_);
    scaler_ = nullptr;
    sws_freeContext(steadyScaler_);
    steadyScaler_ = nullptr;
    if (!pictureFrame_) pictureFrame_ = av_frame_alloc();
    if (!pictureFrame_) return false;
    pictureBytes_ = av_image_get_buffer_size(kPictureFormat, width, height, 1);
    if (pictureBytes_ <= 0) return false;
    pictureWidth_ = width;
    pictureHeight_ = height;

    // As many scaling threads as processors unless told otherwise.
    const int threads = workerThreads() > 0 ? workerThreads() : av_cpu_count();
    scaler_ =
        makeScaler(videoCodecContext_->width, videoCodecContext_->height,
                   videoCodecContext_->pix_fmt, pictureColour_.fullRange, width, height, threads);
    if (!scaler_) return false;
    if (threads > 1) {
        steadyScaler_ =
            makeScaler(videoCodecContext_->width, videoCodecContext_->height,
                       videoCodecContext_->pix_fmt, pictureColour_.fullRange, width, height, 1);
        if (!steadyScaler_) return false;
    }
    return true;
}

// A new size empties the queue and rebuilds the scaler for pictures of that
// size, which fill the window; the pictures are then decoded again from the
// one on screen, so that play goes on from it (and a paused engine shows it in
// full detail). The same size changes nothing.
bool KV_Dialog::ChangeDimension(int width, int height) {
    setReconfiguring(true);
    if (!mediaOpened_) return false;
    {
        std::lock_guard<std::mutex> decodeLock(engineMutexes().decode);
        if (scaler_ && width == pictureWidth_ && height == pictureHeight_) {
            setReconfiguring(false);
            return true;
        }
        ClearQueues();
        if (!pictureFits(width, height)) return false;  // nothing to show in so small a window
        // A failed build leaves decoding suspended until a later rebuild succeeds.
        if (!buildPicture(width, height)) return false;
    }
    setReconfiguring(false);
    // The pictures are decoded again from the one on screen, unless a seek
    // asked for meanwhile sets another position anyway. Rounded down: the
    // seek lands on the first picture at or after it.
    const int64_t shown = shownDts_;
    if (shown >= 0 && !seekPending())
        SetSeekTime(static_cast<int32_t>(
            av_rescale_rnd(shown, AV_TIME_BASE, rules::kUnitsPerSecond, AV_ROUND_DOWN)));
    landRequestedSeeks();
    return true;
}

// Scales the decoded picture into a new picture of the current size.
std::shared_ptr<uint8_t[]> KV_Dialog::scalePicture(AVFrame* source) {
    if (!scaler_ || !pictureFrame_) return nullptr;
    // A picture whose size differs from the stream's (a damaged stream) cannot
    // go through the scaler made for that size.
    if (source->width != videoCodecContext_->width ||
        source->height != videoCodecContext_->height ||
        source->format != videoCodecContext_->pix_fmt)
        return nullptr;
    std::shared_ptr<uint8_t[]> picture(new (std::nothrow) uint8_t[pictureBytes_]);
    if (!picture) return nullptr;  // no memory: the picture is dropped
    if (!attachPicture(pictureFrame_, picture.get(), pictureBytes_, pictureWidth_, pictureHeight_))
        return nullptr;
    // While pictures wait in the queue (steady play) one thread scales: its
    // slices spread over several threads cost more processor time than they
    // save. Catching up (after a seek, falling behind) takes all of them.
    SwsContext* scaler = steadyScaler_ && pictures_.size() >= lowQueue() ? steadyScaler_ : scaler_;
    const int scaled = sws_scale_frame(scaler, pictureFrame_, source);
    av_buffer_unref(&pictureFrame_->buf[0]);
    if (scaled < 0) return nullptr;
    return picture;
}

void KV_Dialog::queueAudio(AVPacket* audioPacket) {
    if (audioPassThrough_) {
        PushAudioPacket(audioPacket->data, audioPacket->size);
        return;
    }
    if (!resampler_ || !audioCodecContext_) return;
    if (avcodec_send_packet(audioCodecContext_, audioPacket) < 0) return;
    while (avcodec_receive_frame(audioCodecContext_, audioFrame_) >= 0) {
        const int outSamples = swr_get_out_samples(resampler_, audioFrame_->nb_samples);
        if (outSamples > 0) {
            std::unique_ptr<uint8_t[]> out(new (std::nothrow) uint8_t[outSamples * 2]);
            uint8_t* outPlanes[1] = {out.get()};
            const int converted =
                out ? swr_convert(resampler_, outPlanes, outSamples,
                                  const_cast<const uint8_t**>(audioFrame_->extended_data),
                                  audioFrame_->nb_samples)
                    : 0;
            if (converted > 0) PushAudioPacket(out.get(), converted * 2);
        }
        av_frame_unref(audioFrame_);
    }
}

bool KV_Dialog::IsFrameToShow(int64_t dts) { return rules::shownAtLevel(dts, speedLevel_); }

// The picture's own time stamp, in the video stream's time base: with
// B-frames the packet that releases a picture from the decoder is a later
// one, whose decode time stamp runs ahead.
int64_t KV_Dialog::pictureTime(const AVFrame* frame) const {
    int64_t ts = frame->best_effort_timestamp;
    if (ts == AV_NOPTS_VALUE) ts = frame->pts;
    if (ts == AV_NOPTS_VALUE) ts = frame->pkt_dts;
    return ts;
}

int64_t KV_Dialog::frameDts(const AVFrame* frame) const {
    return rescaleToUnits(pictureTime(frame));
}

// Queues the decoded picture when the speed level shows it. A picture the
// display would pass over (the one after it has been due for a while) is
// dropped before it is scaled, so a late engine catches up quickly; but not
// without end, so that a machine too slow for the recording still shows some
// of it.
bool KV_Dialog::queueShownPicture() {
    const int64_t dts = frameDts(decodedFrame_);
    if (!IsFrameToShow(dts)) return false;
    if (passedOverInRow_ < rules::kMostPassedOverInRow && pictureIsPassedOver(dts)) {
        ++passedOverInRow_;
        gapBeforeNext_ = true;
        return false;
    }
    passedOverInRow_ = 0;
    auto picture = scalePicture(decodedFrame_);
    if (!picture) {
        gapBeforeNext_ = true;
        return false;
    }
    PushVideoFrame(std::move(picture), dts, decodedFrame_->coded_picture_number);
    return true;
}

bool KV_Dialog::pictureIsPassedOver(int64_t dts) {
    const int level = speedLevel_;
    if (level == rules::kSteppingLevel) return false;
    std::lock_guard<std::mutex> lock(clockLock_);
    return clock_.started() && rules::passedOver(dts, clock_.positionAt(platform::tickCount()),
                                                 rules::skipCountForLevel(level));
}

// While paused, decoding goes on only until the picture of the position held
// and two after it wait (a step takes two): no further.
bool KV_Dialog::pictureWantedWhilePaused() {
    const PictureQueue::Locked pictures = pictures_.lock();
    std::lock_guard<std::mutex> clockLock(clockLock_);
    if (!clock_.started()) return pictures.empty();
    const int64_t held = clock_.positionAt(0);
    int later = 0;
    for (const FFMPEG_VIDEO_DATA& record : pictures.queued()) {
        if (record.isLast) return false;
        if (rules::dueMsForDts(static_cast<uint32_t>(record.dts)) > held) ++later;
    }
    return later < 2;
}

// Playing behind the clock, at any speed: the picture queued last is due
// already, so no picture waits for its time. (Hidden, nothing is shown, so nothing is late;
// with a full queue the display has to take pictures first.)
bool KV_Dialog::decodingBehind() {
    if (speedLevel_ == rules::kSteppingLevel || !window_.isVisible()) return false;
    {
        std::lock_guard<std::mutex> lock(clockLock_);
        if (!clock_.started() || clock_.paused() ||
            lastQueuedDue_ > clock_.positionAt(platform::tickCount()))
            return false;
    }
    return pictures_.size() <= static_cast<size_t>(rules::kQueueLimit);
}

// Nothing is on screen yet and nothing is queued: the first picture is
// decoded without a pause between the steps. Not while decoding is suspended
// for a picture build (a window too small for one waits for a new size).
bool KV_Dialog::awaitingFirstPicture() {
    if (!mediaOpened_ || eofReached_ || isReconfiguring() || pictures_.size() > 0) return false;
    std::lock_guard<std::mutex> lock(clockLock_);
    return !clock_.started();
}

// Takes one decoded picture. While a seek has not landed, the pictures before
// its target are decoded only to reach it and then dropped unscaled (the last
// one is kept: a held position lands on it, and so does a target after the
// recording's last picture).
bool KV_Dialog::takePicture() {
    if (landingPending_) {
        if (!landingReached(decodedFrame_)) {
            av_frame_unref(lastSkipped_);
            av_frame_move_ref(lastSkipped_, decodedFrame_);
            return false;
        }
        if (landingAtOrBefore_ && lastSkipped_->buf[0]) {
            if (!queueLandingPicture(lastSkipped_)) return false;
            queueShownPicture();  // the picture after it
            return true;
        }
        return queueLandingPicture(decodedFrame_);
    }
    return queueShownPicture();
}

// Takes every picture the decoder has ready; returns whether one was queued.
bool KV_Dialog::receivePictures() {
    bool queued = false;
    while (avcodec_receive_frame(videoCodecContext_, decodedFrame_) >= 0) {
        if (takePicture()) queued = true;
        av_frame_unref(decodedFrame_);
    }
    return queued;
}

void KV_Dialog::pushEndMarker() {
    // The picture queued last again (black when there was none), stamped so
    // that it ends the recording. Markers share its pixels.
    FFMPEG_VIDEO_DATA record;
    const int64_t last = static_cast<int64_t>(videoFrameCount_) - 1;
    if (!lastPicture_) {
        lastPicture_.reset(new (std::nothrow) uint8_t[pictureBytes_]);
        if (!lastPicture_) return;
        const int luma = pictureWidth_ * pictureHeight_;
        std::memset(lastPicture_.get(), pictureColour_.fullRange ? 0 : 16, luma);  // black
        std::memset(lastPicture_.get() + luma, 128, pictureBytes_ - luma);
        lastPictureWidth_ = pictureWidth_;
        lastPictureHeight_ = pictureHeight_;
    }
    record.data = lastPicture_;
    record.width = lastPictureWidth_;
    record.height = lastPictureHeight_;
    record.size = pictureBytesFor(lastPictureWidth_, lastPictureHeight_);
    record.isLast = true;
    record.follows = !gapBeforeNext_.exchange(false);
    record.dts = static_cast<int32_t>(last);
    record.index =
        static_cast<int32_t>(indexEstimator_.estimate(last, last, videoFrameCount_, duration_));
    lastQueuedDue_ = INT64_MAX;  // nothing is late once the end is queued
    pictures_.lock().push(std::move(record));
}

// After the end of the file: takes pictures from the decoder until one is
// queued. When a seek's target lies after the last picture, that picture is
// where the seek lands. False once the decoder is empty.
bool KV_Dialog::drainOnePicture() {
    while (avcodec_receive_frame(videoCodecContext_, decodedFrame_) >= 0) {
        const bool queued = takePicture();
        av_frame_unref(decodedFrame_);
        if (queued) return true;
    }
    if (landingPending_ && lastSkipped_->buf[0]) {
        av_frame_move_ref(decodedFrame_, lastSkipped_);
        const bool queued = queueLandingPicture(decodedFrame_);
        av_frame_unref(decodedFrame_);
        if (queued) return true;
    }
    if (landingPending_) landingOver();
    return false;
}

// How far ahead of the clock at `position` pictures are decoded in normal
// play: little right after a landing (also while its picture is not yet
// due), widening as play goes on.
int64_t KV_Dialog::playAheadMs(int64_t position) const {
    const int64_t played = std::max<int64_t>(0, position - landedDueMs_);
    return std::min(rules::kPlayAheadMs, rules::kLandingAheadMs + played / rules::kAheadGrowthMs);
}

// Playing at normal speed, pictures are decoded only so far ahead of the
// clock: enough to ride out a busy moment, while a seek throws away little
// decoded work and the queue holds a third of its pictures. Paused, at the
// fast levels, hidden, or at the end, the queue fills to its limit.
bool KV_Dialog::farEnoughAhead() {
    if (speedLevel_ != 0 || eofReached_ || landingPending_ || !window_.isVisible()) return false;
    const PictureQueue::Locked pictures = pictures_.lock();
    if (pictures.empty()) return false;
    const int64_t newest = rules::dueMsForDts(static_cast<uint32_t>(pictures.newest().dts));
    std::lock_guard<std::mutex> clockLock(clockLock_);
    if (!clock_.started() || clock_.paused()) return false;
    const int64_t position = clock_.positionAt(platform::tickCount());
    return newest - position > playAheadMs(position);
}

// Below this many queued pictures decoding runs low: the catch-up decoder and
// scaler take over. Decoding less far ahead after a landing, fewer pictures
// are queued without falling behind.
size_t KV_Dialog::lowQueue() {
    if (speedLevel_ != 0) return rules::kLowQueue;
    int64_t ahead;
    {
        std::lock_guard<std::mutex> clockLock(clockLock_);
        if (!clock_.started() || clock_.paused()) return rules::kLowQueue;
        ahead = playAheadMs(clock_.positionAt(platform::tickCount()));
    }
    return std::clamp<size_t>(static_cast<size_t>(ahead / rules::kFrameMs / 2), 1,
                              rules::kLowQueue);
}

void KV_Dialog::DecodeOnePacket() {
    if (!mediaOpened_) return;
    if (isReconfiguring()) return;
    if (pictures_.size() > static_cast<size_t>(rules::kQueueLimit)) return;
    if (farEnoughAhead()) return;
    if (seeking_) return;
    {
        std::lock_guard<std::mutex> lock(engineMutexes().clearData);
        if (clearing_) return;
    }

    std::lock_guard<std::mutex> decodeLock(engineMutexes().decode);
    if (switchingDecoder_) {
        continueDecoderSwitch();
        return;
    }
    if (eofReached_) {
        // Pictures still held by the decoder come out one per step, then every
        // step queues an end marker until the queue is full.
        if (!decoderDrained_) {
            if (drainOnePicture()) return;
            decoderDrained_ = true;
        }
        pushEndMarker();
        return;
    }

    tellPartnerAlive();
    const int r = av_read_frame(formatContext_, packet_);
    if (r < 0) {
        // End of file, or a read error taken as the end of the recording.
        eofReached_ = true;
        decoderDrained_ = false;
        avcodec_send_packet(videoCodecContext_, nullptr);
        return;
    }
    if (packet_->stream_index == videoStream_) {
        if ((packet_->flags & AV_PKT_FLAG_KEY) && startDecoderSwitch()) return;
        // A damaged packet is refused by the decoder; the pictures it already
        // holds still come out.
        avcodec_send_packet(videoCodecContext_, packet_);
        receivePictures();
    } else if (packet_->stream_index == audioStream_ && speedLevel_ == 0 && !landingPending_) {
        queueAudio(packet_);
    }
    av_packet_unref(packet_);
}

// A speed change counts from its moment on both engines alike: the clock goes
// on at the new rate from the position of that moment, and of the pictures
// queued those the new level shows stay (sound is only queued at normal
// speed).
void KV_Dialog::SpeedUp(uint32_t at) {
    const int before = speedLevel_;
    const int level = rules::fasterLevel(before);
    speedLevel_ = level;
    {
        std::lock_guard<std::mutex> lock(clockLock_);
        clock_.setRate(at, rules::skipCountForLevel(level));
    }
    keepShownAtLevel(level, before);
}

void KV_Dialog::SpeedDown(uint32_t at) {
    const int before = speedLevel_;
    const int level = rules::slowerLevel(before);
    speedLevel_ = level;
    {
        std::lock_guard<std::mutex> lock(clockLock_);
        clock_.setRate(at, rules::skipCountForLevel(level));
    }
    if (before == 1) SendStateByCode(KV_PLAYING_MAKESYNC_STATE);
    keepShownAtLevel(level, before);
}

void KV_Dialog::SpeedUp() { SpeedUp(platform::tickCount()); }

void KV_Dialog::SpeedDown() { SpeedDown(platform::tickCount()); }

// Drops the queued pictures that `level` does not show. A kept picture
// follows the one before it only if no picture of the new level was left out
// between them: never when the new level shows more pictures than the old one.
void KV_Dialog::keepShownAtLevel(int level, int before) {
    const bool morePictures = rules::skipCountForLevel(level) < rules::skipCountForLevel(before);
    {
        PictureQueue::Locked pictures = pictures_.lock();
        if (pictures.keepShownAtLevel(level, morePictures)) gapBeforeNext_ = true;
    }
    sounds_.clear();
}
