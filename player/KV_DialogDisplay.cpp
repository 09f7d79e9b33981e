// Display side of KV_Dialog: pacing of the queued pictures on the play clock,
// drawing, capture and single-frame stepping.
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "EngineMutexes.h"
#include "KV_Dialog.h"
#include "platform/ImageFile.h"
#include "platform/Tick.h"

namespace {

int64_t dueOf(int32_t dts) { return rules::dueMsForDts(static_cast<uint32_t>(dts)); }

}  // namespace

void KV_Dialog::endOfRecording() {
    playing_ = false;
    // Reported already when it waited for its partner to end.
    if (!atEnd_) SendFramePosition(true);
    if (windowCreated_) window_.sendMessage(platform::WindowMessage::EndOfPlay);
}

// The record is the next one on screen: the next paint draws it, and it is
// the position reported (its values taken as unsigned).
void KV_Dialog::choose(FFMPEG_VIDEO_DATA& record, Presentation& out) {
    record.picked = true;
    currentDts_ = static_cast<uint32_t>(record.dts);
    currentFrameEstimate_ = static_cast<uint32_t>(record.index);
    out.shown = true;
    out.ended = record.isLast;
}

// At every speed the newest picture due on the play clock is shown and the
// ones before it are passed over, so both engines show the same moment. The
// first picture of a recording starts the clock (as of the moment of a resume
// given before it); the picture a seek lands on is shown first, at once
// (and, while paused, holds the position), as is the first one queued after
// a seek that failed, on which the clock is set again. Paused, the picture of
// the moment held is shown: brought back from those shown last, or decoded
// anew when it is no longer kept.
KV_Dialog::Presentation KV_Dialog::presentDue(bool afterSeek) {
    Presentation out;
    const uint32_t now = platform::tickCount();
    bool ready = false;
    int64_t heldMissing = -1;
    {
        PictureQueue::Locked pictures = pictures_.lock();
        // A step went on from the landing: its pictures stay.
        if (afterSeek && landingStepped_ == seekHandled_) afterSeek = false;
        bool started, paused;
        int64_t held;
        {
            std::lock_guard<std::mutex> clockLock(clockLock_);
            started = clock_.started();
            paused = clock_.paused();
            held = clock_.positionAt(now);
        }
        if (paused && !started) {
            // Held before the first picture: nothing is shown until play
            // starts. Looked at often, so that the first picture is said
            // ready, and shown once started, with little delay.
            ready = !pictures.empty();
            out.interval = rules::kPairWaitMs;
        } else if (paused && !afterSeek) {
            pictures.rewindTo(held);
            const rules::HeldPicture found = pictures.findHeldPicture(held);
            if (found == rules::HeldPicture::Missing) heldMissing = held;
            ready = found == rules::HeldPicture::Known;
        }
        if (heldMissing < 0 && !(paused && !started)) presentQueued(pictures, afterSeek, now, out);
    }
    if (ready && readyWanted_.exchange(false)) sendReady();
    if (heldMissing >= 0) requestHeldPicture(heldMissing);
    return out;
}

// Chooses the picture to show from the queue.
void KV_Dialog::presentQueued(PictureQueue::Locked& pictures, bool afterSeek, uint32_t now,
                              Presentation& out) {
    const size_t count = std::min(pictures.size(), rules::kMostPicturesLooked);
    if (count == 0) return;
    out.looked = true;
    auto record = [&](size_t i) -> FFMPEG_VIDEO_DATA& { return pictures.oldest(i); };
    // The end of the recording comes when it is the oldest record, or a frame
    // after the picture before it, whatever time stamp a recording that does
    // not know its length gives it.
    if (record(0).isLast) {
        choose(record(0), out);
        return;
    }
    std::array<int64_t, rules::kMostPicturesLooked> due;
    for (size_t i = 0; i < count; ++i) {
        due[i] = dueOf(record(i).dts);
        if (i > 0 && record(i).isLast) due[i] = std::min(due[i], due[i - 1] + rules::kFrameMs);
    }

    int64_t position;
    int64_t clockPosition;
    // What the partner lets this engine show, and the moment of the
    // partner's picture on screen.
    int64_t partnerLimit = rules::kNoLimit;
    int64_t partnerOnScreen = rules::kNoReach;
    int rate;
    bool seekFailed;
    bool paused;
    {
        std::lock_guard<std::mutex> clockLock(clockLock_);
        paused = clock_.paused();
        // Paused, a landing is shown once the partner has the picture of the
        // position too, so both show it together; at once when the partner
        // shows that picture already.
        if (afterSeek && paused && pair_.isOpen()) {
            const rules::PartnerView partner = partnerView(now);
            const int64_t limit =
                partnerWait_.limit(partner, epoch_, epochSince_, now, clock_.positionAt(now),
                                   clock_.anchorPosition());
            if (limit != rules::kNoLimit && limit < std::min(due[0], clock_.positionAt(now)) &&
                !rules::levelWithPartner(limit, partner.onScreen, due[0])) {
                out.looked = false;
                out.interval = rules::kPairWaitMs;
                return;
            }
        }
        seekFailed = afterSeek && seekFailed_.exchange(false);
        if (!clock_.started())
            clock_.setPosition(clock_.startMoment(now), due[0]);
        else if (seekFailed)
            clock_.setPosition(now, due[0]);
        else if (afterSeek)
            clock_.holdLanding(due[0]);
        // Playing, the pair's clock is not ahead of the partner.
        partnerLimit = followPartner(now, &partnerOnScreen);
        position = rules::pairPosition(clock_, now, partnerLimit);
        clockPosition = clock_.positionAt(now);
        rate = clock_.rate();
    }
    int pick = rules::pictureToShow(due.data(), count, position);
    // Until the partner has anything of the epoch nothing new is shown, bar
    // the next picture when the partner has it on screen already: that puts
    // this engine level with it, not ahead. The one that got further before
    // a speed change, or whose seek lands first, would otherwise go on
    // showing another picture than its partner for as long as the partner
    // takes to land.
    if (pick < 0 && rules::levelWithPartner(partnerLimit, partnerOnScreen, due[0]) &&
        due[0] <= clockPosition)
        pick = 0;
    // The picture a seek landed on comes first, however late it is: paused
    // at once, playing once it is due.
    if (afterSeek && !seekFailed && (paused || pick >= 0)) pick = 0;
    if (afterSeek && seekFailed) pick = std::max(pick, 0);
    const bool nextWaits = pick + 1 < static_cast<int>(count);
    out.interval = rules::waitForNext(nextWaits, nextWaits ? due[pick + 1] : 0, position, rate);
    if (pick < 0 || record(pick).picked) return;
    for (int i = 0; i < pick; ++i) {
        if (record(i).isLast) {
            choose(record(i), out);
            return;
        }
        record(i).picked = true;
    }
    choose(record(pick), out);
}

void KV_Dialog::sendReady() { SendStateByCode(isMain_ ? KV_MAIN_READY_STATE : KV_SUB_READY_STATE); }

void KV_Dialog::ThreadProc_Display() {
    displayInterval_ = rules::kFrameMs;
    // The seek whose landing picture has been shown: once per seek.
    uint32_t presentedSeek = seekHandled_;
    // Looks for which commands have waited to be carried out.
    uint32_t commandLooks = 0;

    while (displayRunning_) {
        const int event = events_.waitAny(kEventSeekDone, kEventCapture, displayInterval_);
        if (!displayRunning_) break;
        if (event == platform::EventSet::kTimeout && !playingReported_) {
            playingReported_ = true;
            SendStateByCode(KV_PLAYING_STATE);
        }
        displayInterval_ = rules::kFrameMs;
        publishToPartner();
        // A recording that could not be opened has nothing to wait for.
        if (!mediaOpened_ && readyWanted_.exchange(false)) sendReady();
        if (!playing_ || isReconfiguring()) continue;
        // A hidden window shows nothing and takes nothing from the queue; once
        // shown again it goes on with the picture due then.
        if (!window_.isVisible()) {
            readyWhileHidden();
            pairHolding_ = false;
            continue;
        }
        // At the end, waiting for the partner to end too: a seek brings the
        // engine back.
        if (atEnd_) {
            if (seekPending() || seekHandled_ != presentedSeek) {
                atEnd_ = false;
            } else {
                if (!partnerStillPlays()) {
                    endOfRecording();
                    return;
                }
                displayInterval_ = rules::kIdleWaitMs;
                continue;
            }
        }
        // Commands waiting are carried out before anything more is shown.
        // Counted in looks, not on the wall clock: an engine stopped with a
        // command waiting gives its command thread its turn when it goes on.
        if (commandsWaiting()) {
            if (++commandLooks <= rules::kCommandsFirstMs / rules::kPairWaitMs) {
                displayInterval_ = rules::kPairWaitMs;
                continue;
            }
        } else {
            commandLooks = 0;
        }
        // Until a seek asked for has landed, what is queued is of the old
        // position: nothing new is shown.
        if (!seekPending()) {
            const uint32_t landed = seekHandled_;
            const Presentation shown = presentDue(landed != presentedSeek);
            if (shown.shown && !shown.ended) {
                SendFramePosition(false);
                window_.invalidate();
            }
            // A landing met with an empty queue is still to come.
            if (shown.looked) presentedSeek = landed;
            if (shown.ended) {
                window_.invalidate();
                if (!partnerStillPlays()) {
                    endOfRecording();
                    return;
                }
                // Reported now; the engine ends once the partner has too.
                SendFramePosition(true);
                atEnd_ = true;
                publishToPartner();
                displayInterval_ = rules::kIdleWaitMs;
                continue;
            }
            displayInterval_ = shown.interval;
            if (pairHolding_) displayInterval_ = rules::kPairWaitMs;
        }

        if (capturePending_ && takeCapturePicture()) {
            capturePending_ = false;
            captureRequested_ = true;
            window_.invalidate();
        }
    }
}

// The picture a pending capture saves: the one on screen at the capture's
// moment, on the play clock (paused: the one held). That is the newest
// picture due by then, among those the paint took last and those still
// queued. Known once a later picture is there too or the recording's end is
// queued; after rules::kCaptureWaitMs the best there is is taken.
bool KV_Dialog::takeCapturePicture() {
    int64_t target = 0;
    bool hasTarget = false;
    uint32_t since = 0;
    {
        std::lock_guard<std::mutex> lock(captureLock_);
        target = captureTarget_;
        hasTarget = captureHasTarget_;
        since = captureSince_;
    }
    const uint32_t now = platform::tickCount();
    const bool waitedLong = now - since >= rules::kCaptureWaitMs;
    // The pictures of a seek's position are still to come.
    if (seekPending() && !waitedLong) return false;

    const PictureQueue::Locked pictures = pictures_.lock();
    if (!hasTarget) {
        // Asked before anything was shown: the first picture shown.
        std::lock_guard<std::mutex> clockLock(clockLock_);
        if (!clock_.started() && !waitedLong) return false;
        target = clock_.positionAt(now);
    }
    const FFMPEG_VIDEO_DATA* best = nullptr;
    bool known = waitedLong;
    bool later = false;
    auto consider = [&](const FFMPEG_VIDEO_DATA& record) {
        if (later) return;
        if (dueOf(record.dts) > target) {
            later = known = true;
            return;
        }
        best = &record;
        if (record.isLast) known = true;
    };
    // Oldest first: those taken, then the queue from its oldest end.
    const std::deque<FFMPEG_VIDEO_DATA>& queued = pictures.queued();
    const std::deque<FFMPEG_VIDEO_DATA>& taken = pictures.taken();
    for (const FFMPEG_VIDEO_DATA& record : taken) consider(record);
    for (auto it = queued.rbegin(); it != queued.rend(); ++it) consider(*it);
    if (!known) return false;
    std::lock_guard<std::mutex> captureLock(captureLock_);
    capturePicture_ = best ? *best : (taken.empty() ? FFMPEG_VIDEO_DATA{} : taken.front());
    return true;
}

// UI thread, before a newer picture is drawn. The result is not reported:
// the capture counts as done either way.
void KV_Dialog::saveCapture() {
    std::string path;
    FFMPEG_VIDEO_DATA picture;
    {
        std::lock_guard<std::mutex> lock(captureLock_);
        path = capturePath_;
        picture = std::move(capturePicture_);
        capturePicture_ = FFMPEG_VIDEO_DATA{};
    }
    const FFMPEG_VIDEO_DATA& saved = picture.data ? picture : shownPicture_;
    if (!path.empty() && saved.data) {
        // As it is shown: 32-bit pixels with the brightness and contrast in use.
        const int pitch = saved.width * kShownBytesPerPixel;
        std::unique_ptr<uint8_t[]> pixels(new (std::nothrow) uint8_t[size_t(pitch) * saved.height]);
        if (pixels && captureConverter_.convert(
                          saved.data.get(), saved.width, saved.height, saved.width, saved.height,
                          pictureColour_, brightnessInUse_, contrastInUse_, pixels.get(), pitch))
            platform::saveImage(path, pixels.get(), saved.width, saved.height, pitch);
    }
    if (isMain_) SendStateByCode(KV_MAIN_CAPTURED_STATE);
}

// Draws the pictures the display chose; the last of them stays on screen (a
// step chooses two: the one it reports, then the next).
bool KV_Dialog::DrawFrame() {
    // Pictures chosen before a seek was asked for are of the old position.
    if (!playing_ || seekPending()) return false;
    FFMPEG_VIDEO_DATA record;
    if (!pictures_.lock().takePicked(record)) return false;
    // Drawn unstretched at the top-left corner; a picture of a new size first
    // clears what the old one leaves uncovered.
    const bool sizeChanged = record.width != lastDrawnWidth_ || record.height != lastDrawnHeight_;
    drawPicture(record, sizeChanged);
    lastDrawnWidth_ = record.width;
    lastDrawnHeight_ = record.height;
    shownDts_ = record.dts;
    // The partner goes by what is on screen, however late the window draws.
    publishShown(dueOf(record.dts));
    shownPicture_ = std::move(record);
    return true;
}

// The picture goes into the window as it is turned into 32-bit pixels, in
// the recording's colours and with the brightness and contrast then in use.
void KV_Dialog::drawPicture(const FFMPEG_VIDEO_DATA& picture, bool clearFirst) {
    const int brightness = brightnessInUse_, contrast = contrastInUse_;
    window_.drawWith(picture.width, picture.height, clearFirst,
                     [&](uint8_t* pixels, int pitch, int width, int height) {
                         shownConverter_.convert(picture.data.get(), picture.width, picture.height,
                                                 width, height, pictureColour_, brightness,
                                                 contrast, pixels, pitch);
                     });
}

void KV_Dialog::RedrawShownPicture() {
    if (!playing_ || !shownPicture_.data) return;
    int width, height;
    {
        std::lock_guard<std::mutex> lock(engineMutexes().changeDimension);
        width = targetWidth_;
        height = targetHeight_;
    }
    if (!pictureFits(width, height)) return;
    if (width != shownPicture_.width || height != shownPicture_.height) {
        // The picture on show, scaled: the next decoded picture brings the full
        // detail back.
        FFMPEG_VIDEO_DATA scaled;
        scaled.size = pictureBytesFor(width, height);
        scaled.data.reset(new (std::nothrow) uint8_t[scaled.size]);
        SwsContext* scaler =
            sws_getContext(shownPicture_.width, shownPicture_.height, kPictureFormat, width, height,
                           kPictureFormat, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaled.data || !scaler) {
            sws_freeContext(scaler);
            return;
        }
        uint8_t* source[4];
        int sourceStride[4];
        av_image_fill_arrays(source, sourceStride, shownPicture_.data.get(), kPictureFormat,
                             shownPicture_.width, shownPicture_.height, 1);
        uint8_t* target[4];
        int targetStride[4];
        av_image_fill_arrays(target, targetStride, scaled.data.get(), kPictureFormat, width, height,
                             1);
        sws_scale(scaler, source, sourceStride, 0, shownPicture_.height, target, targetStride);
        sws_freeContext(scaler);
        scaled.isLast = shownPicture_.isLast;
        scaled.dts = shownPicture_.dts;
        scaled.index = shownPicture_.index;
        scaled.width = width;
        scaled.height = height;
        shownPicture_ = std::move(scaled);
    }
    drawPicture(shownPicture_, true);
    lastDrawnWidth_ = width;
    lastDrawnHeight_ = height;
}

// Steps show every picture. The pictures queued at a fast level leave out
// those between them, and how many of them each engine has queued differs:
// they are decoded anew from the picture of this moment, so that the steps of
// both engines go on from it one picture at a time.
void KV_Dialog::EnterStepping(uint32_t at) {
    SendStateByCode(KV_PLAYING_ONESHOT_STATE);
    const int before = speedLevel_;
    speedLevel_ = rules::kSteppingLevel;
    int64_t position;
    {
        std::lock_guard<std::mutex> lock(clockLock_);
        clock_.setRate(at, 1);
        position = clock_.positionAt(at);
    }
    if (before == rules::kSteppingLevel || rules::skipCountForLevel(before) <= 1) return;
    pictures_.lock().clear();
    requestHeldPicture(position);
}

// A step: of the pictures after the one on screen at the step's moment (on
// the play clock: paused, the one held), the first is reported and the next
// stays on screen; the position held is that of the picture on screen, so the
// next step or play goes on from it. Both engines step from the same picture
// however far each one's drawing has got.
void KV_Dialog::ShowOneFrame(uint32_t at) {
    stepping_ = true;
    bool started;
    int64_t held;
    {
        std::lock_guard<std::mutex> lock(engineMutexes().pause);
        paused_ = true;
        std::lock_guard<std::mutex> clockLock(clockLock_);
        clock_.pause(at);
        started = clock_.started();
        held = clock_.positionAt(at);
    }
    if (!playing_) return;
    // The two pictures it shows are decoded first, however busy the machine.
    // A landing of its own is waited for, and the step's pictures after it.
    const uint32_t began = platform::tickCount();
    for (uint32_t since = began; !stepPicturesQueued(held, started) && commandRunning_;) {
        const uint32_t now = platform::tickCount();
        if (seekPending()) since = now;
        if (now - since >= rules::kStepWaitMs || now - began >= rules::kStepLandingWaitMs) break;
        platform::sleepMs(2);
    }
    Presentation out;
    int64_t stepShown = 0;
    {
        PictureQueue::Locked pictures = pictures_.lock();
        if (started) pictures.rewindTo(held);
        FFMPEG_VIDEO_DATA* reported = nullptr;
        FFMPEG_VIDEO_DATA* onScreen = nullptr;
        std::deque<FFMPEG_VIDEO_DATA>& queued = pictures.queued();
        for (auto it = queued.rbegin(); it != queued.rend() && !onScreen; ++it) {
            if (started && dueOf(it->dts) <= held && !it->isLast) {
                it->picked = true;  // on screen by the step's moment, or passed over
                continue;
            }
            if (!reported)
                reported = &*it;
            else
                onScreen = &*it;
        }
        if (!reported) return;
        landingStepped_ = seekHandled_.load();
        if (!onScreen || reported->isLast) onScreen = reported;
        onScreen->picked = true;
        {
            std::lock_guard<std::mutex> clockLock(clockLock_);
            clock_.setPosition(platform::tickCount(), dueOf(onScreen->dts));
        }
        choose(*reported, out);
        stepShown = dueOf(onScreen->dts);
    }
    if (out.ended) {
        endOfRecording();
        return;
    }
    // Both channels show the step at one moment: the partner may still be
    // decoding its step's pictures (anew after fast play, or held up).
    waitForPartnersStep(stepShown);
    SendFramePosition(false);
    window_.invalidate();
}

// Command thread: until the partner has a picture within one of the one a
// step shows (`due`) queued too, in the step's epoch (its recording's
// pictures may fall a little apart from this one's), or is not to be waited
// for (gone, held up for a while, hidden, at its end); at most
// rules::kStepWaitMs.
void KV_Dialog::waitForPartnersStep(int64_t due) {
    if (!pair_.isOpen()) return;
    const uint32_t began = platform::tickCount();
    while (commandRunning_) {
        const uint32_t now = platform::tickCount();
        if (now - began >= rules::kStepWaitMs) return;
        const rules::PartnerView partner = partnerView(now);
        if (!partner.present || !partner.fresh || partner.hidden || partner.ended) return;
        if (partner.epoch == epoch_ && partner.reach != rules::kNoReach &&
            partner.reach + rules::leadAt(0) >= due)
            return;
        platform::sleepMs(2);
    }
}
