#include "EngineRules.h"

#include <algorithm>
#include <cmath>

namespace rules {

float gainForVolume(int volume) {
    const float quotient = static_cast<float>(volume) / 100.0f;
    return std::tan(quotient);
}

int pictureSetting(int value) { return std::clamp(value, 0, 100); }

int brightnessValueFor(int setting) { return (pictureSetting(setting) - 50) * 600; }

int contrastValueFor(int setting) {
    // Outside 0..100 the scaler would get a contrast it cannot use (at or
    // below zero it reads outside its tables) or an overflowing product.
    setting = pictureSetting(setting);
    if (setting > 50) return setting * 3000 - 84464;
    if (setting < 50) return setting * 1000 + 15536;
    return 65536;
}

int skipCountForLevel(int level) {
    switch (level) {
        case 1:
            return 2;
        case 2:
            return 4;
        case 3:
            return 15;
        case 4:
            return 30;
        default:
            return 1;
    }
}

int fasterLevel(int level) { return level >= 0 && level < kFastestLevel ? level + 1 : level; }

int slowerLevel(int level) { return level >= 1 && level <= kFastestLevel ? level - 1 : level; }

uint32_t dueMsForDts(int64_t dts) {
    return static_cast<uint32_t>(static_cast<int64_t>(static_cast<double>(dts) * kMsPerUnit));
}

int64_t FrameIndexEstimator::estimate(int64_t dts, int64_t codedPictureNumber, int64_t frameCount,
                                      int64_t durationUs) {
    const double seconds = static_cast<double>(dts) / kUnitsPerSecond;
    const int64_t wholeSeconds = durationUs / 1000000;
    // A recording shorter than a second has no whole second to divide by: its
    // pictures are counted at the nominal 30 per second.
    const double rate = wholeSeconds > 0
                            ? static_cast<double>(frameCount) / static_cast<double>(wholeSeconds)
                            : 30.0;
    const double position = seconds * rate;
    if (first_) {
        first_ = false;
        offset_ = static_cast<int64_t>(position - static_cast<double>(codedPictureNumber));
        return codedPictureNumber;
    }
    return static_cast<int64_t>(position - static_cast<double>(offset_));
}

int64_t PlayClock::positionAt(uint32_t now) const {
    if (!started_) return 0;
    if (held()) return held_;
    // Ticks wrap at 2^32: the difference is what counts.
    const int32_t since = static_cast<int32_t>(now - anchorTick_);
    return anchorPosition_ + static_cast<int64_t>(std::max(since, 0)) * rate_;
}

bool PlayClock::beforeStart(uint32_t at) const {
    return !started_ || static_cast<int32_t>(at - firstTick_) <= 0;
}

void PlayClock::setPosition(uint32_t now, int64_t position) {
    if (!started_) firstTick_ = now;
    started_ = true;
    startPending_ = false;
    held_ = position;
    anchor(now, position);
}

void PlayClock::holdLanding(int64_t position) {
    if (!paused_) return;
    if (anchorPosition_ == held_) anchorPosition_ = position;
    held_ = position;
}

void PlayClock::pause(uint32_t at) {
    if (paused_) return;
    if (!hidden_) held_ = positionAt(at);
    paused_ = true;
}

void PlayClock::resume(uint32_t at) {
    if (!paused_) return;
    paused_ = false;
    if (!started_) {
        // Before the first picture there is no position to go on from: the
        // first picture is due at this moment.
        startPending_ = true;
        startAt_ = at;
        return;
    }
    if (hidden_) return;
    const bool seekStillSettling =
        anchorPosition_ == held_ && static_cast<int32_t>(anchorTick_ - at) > 0;
    if (!seekStillSettling) anchor(at, held_);
}

void PlayClock::seek(uint32_t at, int64_t target, uint32_t settleMs) {
    if (!started_) firstTick_ = at;
    started_ = true;
    startPending_ = false;
    hidden_ = false;
    held_ = target;
    anchor(at + settleMs, target);
}

void PlayClock::setRate(uint32_t at, int rate) {
    if (rate < 1) rate = 1;
    if (started_ && !held() && static_cast<int32_t>(at - anchorTick_) > 0)
        anchor(at, positionAt(at));
    rate_ = rate;
}

void PlayClock::hide(uint32_t at) {
    if (hidden_) return;
    if (!paused_) held_ = positionAt(at);
    hidden_ = true;
}

void PlayClock::show(uint32_t at) {
    if (!hidden_) return;
    hidden_ = false;
    // Started while hidden, before the first picture: it is due at "show".
    if (!started_ && startPending_ && static_cast<int32_t>(at - startAt_) > 0) startAt_ = at;
    if (started_ && !paused_) anchor(at, held_);
}

int pictureToShow(const int64_t* due, size_t count, int64_t position) {
    int shown = -1;
    for (size_t i = 0; i < count && due[i] <= position; ++i) shown = static_cast<int>(i);
    return shown;
}

int waitForNext(bool pictureWaits, int64_t nextDue, int64_t position, int rate) {
    if (!pictureWaits) return kIdleWaitMs;
    if (rate < 1) rate = 1;
    const int64_t ticks = (nextDue - position + rate - 1) / rate;
    return static_cast<int>(std::clamp<int64_t>(ticks, 1, kFrameMs));
}

bool shownAtLevel(int64_t dts, int level) {
    const int step = skipCountForLevel(level);
    return step <= 1 || dts % step == 0;
}

bool passedOver(int64_t dts, int64_t position, int step) {
    return static_cast<int64_t>(dueMsForDts(dts + step)) + kLateCommandMs <= position;
}

HeldPicture heldPicture(const KeptPicture* kept, size_t count, int64_t held) {
    if (count == 0) return HeldPicture::Waiting;
    int newest = -1;
    for (size_t i = 0; i < count && kept[i].due <= held; ++i) newest = static_cast<int>(i);
    // Every picture kept is later: the one of the held moment was before them.
    if (newest < 0) return HeldPicture::Missing;
    // Held at its very moment (a step, a landing): nothing can come between.
    if (kept[newest].due == held) return HeldPicture::Known;
    if (static_cast<size_t>(newest) + 1 == count)
        return kept[newest].isLast ? HeldPicture::Known : HeldPicture::Waiting;
    return kept[newest + 1].follows ? HeldPicture::Known : HeldPicture::Missing;
}

uint32_t commandMoment(uint32_t arrival, bool stamped, uint32_t sent) {
    const int32_t transit = static_cast<int32_t>(arrival - sent);
    if (stamped && transit >= -kArrivalSlackMs &&
        transit <= static_cast<int32_t>(kLongestTransitMs))
        return sent;
    return arrival;
}

uint32_t nextEpoch(uint32_t previous, uint32_t moment) {
    return epochAfter(moment, previous) ? moment : previous + 1;
}

int64_t reachAfter(int64_t newestDts, int level) {
    return static_cast<int64_t>(dueMsForDts(newestDts + skipCountForLevel(level))) - 1;
}

int64_t leadAt(int level) {
    return static_cast<int64_t>(dueMsForDts(skipCountForLevel(level))) + kPairLeadSlackMs;
}

int64_t PartnerWait::limit(const PartnerView& partner, uint32_t epoch, uint32_t epochSince,
                           uint32_t now, int64_t position, int64_t anchor, int level) {
    // Play set anew (a seek, a resume, a new speed): both start together again.
    if (leftBehind_ && anchor != leftAt_) leftBehind_ = false;
    if (!partner.present || !partner.fresh || partner.hidden) {
        // It comes back behind this engine's position: it catches up alone.
        leftBehind_ = true;
        leftAt_ = anchor;
        return kNoLimit;
    }
    if (leftBehind_) {
        // Caught up once it has read the command this engine's clock goes by
        // and what it shows, not only what it has decoded, is within a
        // picture of this engine's position. Till then it is not waited for,
        // not even for the command: this engine has shown on without it.
        if (partner.epoch != epoch || partner.shown == kNoReach ||
            partner.shown + leadAt(level) < position)
            return kNoLimit;
        leftBehind_ = false;
    }
    if (partner.epoch != epoch) {
        // Ahead of this engine: it is this one that has a command to read.
        if (epochAfter(partner.epoch, epoch)) return kNoLimit;
        if (static_cast<int32_t>(now - epochSince) >= static_cast<int32_t>(kPartnerEpochWaitMs))
            return kNoLimit;
        return kNoReach;
    }
    // Playing on, not more than a picture ahead of what the partner shows,
    // once it shows anything of the epoch: its drawing may be late too.
    if (partner.ended) return kNoLimit;
    // Its own next picture stays within reach whatever its pictures' spacing.
    if (partner.shown != kNoReach)
        return std::min(partner.reach, std::max(partner.shown + leadAt(level), partner.next));
    return partner.reach;
}

uint32_t holdNeeded(const PlayClock& clock, uint32_t now, int64_t limit) {
    if (!clock.running() || limit == kNoLimit) return 0;
    const int64_t first = clock.anchorPosition();
    if (limit < first) {
        // Nothing of the epoch may be shown yet: play goes on from its first
        // position no sooner than now.
        const int32_t since = clock.sinceAnchor(now);
        return since > 0 ? static_cast<uint32_t>(since) : 0;
    }
    const int64_t over = clock.positionAt(now) - limit;
    if (over <= 0) return 0;
    // Whole ticks, rounded down: at x2 and x4 the clock is left at the limit
    // or less than a tick past it (what is shown stops at the limit), never
    // before it; held before it, the picture due at the limit would never be
    // due, and two engines each waiting for the other's next picture would
    // stand still for ever.
    const int rate = std::max(clock.rate(), 1);
    return static_cast<uint32_t>(over / rate);
}

int64_t pairPosition(const PlayClock& clock, uint32_t now, int64_t limit) {
    const int64_t position = clock.positionAt(now);
    if (!clock.running() || limit == kNoLimit) return position;
    return std::min(position, limit);
}

bool levelWithPartner(int64_t limit, int64_t partnerOnScreen, int64_t nextDue) {
    return limit == kNoReach && partnerOnScreen != kNoReach && partnerOnScreen == nextDue;
}

int16_t scaleSample(int16_t sample, float gain) {
    const float scaled = static_cast<float>(sample) * gain;
    if (scaled >= 32767.0f) return 32767;
    if (scaled <= -32768.0f) return -32768;
    return static_cast<int16_t>(static_cast<int32_t>(scaled));  // truncates toward zero
}

}  // namespace rules
