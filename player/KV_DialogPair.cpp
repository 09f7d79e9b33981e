// The pair side of KV_Dialog: the front and rear engines of one viewer share
// a small block (platform::PairBlock) through which the pair's clock never
// runs ahead of the slower engine. Each engine tells the other how far it can
// show in its clock's epoch; one that is behind holds the other back by the
// pair's hold, which both add to their clock, so both go on from one moment.
#include <unistd.h>

#include <mutex>

#include "EngineMutexes.h"
#include "KV_Dialog.h"
#include "platform/Tick.h"

namespace {

int64_t dueOfRecord(const FFMPEG_VIDEO_DATA& record) {
    return rules::dueMsForDts(static_cast<uint32_t>(record.dts));
}

}  // namespace

void KV_Dialog::joinPair() {
    // The two engines of one viewer are its children; tests and benchmarks
    // that start a pair are their parent likewise.
    pair_.open(static_cast<uint32_t>(::getppid()), isMain_ ? 0 : 1);
}

// Command thread, clockLock_ held: a clock command given at `at` starts an
// epoch, whose hold starts at nothing.
void KV_Dialog::beginEpoch(uint32_t at) {
    // What the partner held the old epoch's clock back by so far is taken up
    // first, so that the command's moment falls where it falls in the partner.
    if (pair_.isOpen() && clock_.running()) takeUpHold();
    epoch_ = rules::nextEpoch(epoch_, at);
    epochSince_ = platform::tickCount();
    holdApplied_ = 0;
}

// UI thread: the picture just drawn, in the epoch it is on screen in (the
// pictures of an old position are not drawn once a seek is asked for).
void KV_Dialog::publishShown(int64_t due) {
    if (!pair_.isOpen() || pair_.mine().pid.load() != static_cast<int32_t>(::getpid())) return;
    uint32_t epoch;
    {
        std::lock_guard<std::mutex> clockLock(clockLock_);
        epoch = epoch_;
    }
    pair_.mine().shown.store(rules::packEpoch(epoch, due));
}

// Display thread: how far this engine can show in its epoch, and whether it
// is there to be waited for. Nothing of a seek's position is there before it
// lands, nor anything while the picture is rebuilt for a new size.
void KV_Dialog::publishToPartner() {
    if (!pair_.isOpen()) return;
    platform::PairSlot& slot = pair_.mine();
    // An engine of the viewer's next recording has taken the slot over.
    if (slot.pid.load() != static_cast<int32_t>(::getpid())) return;
    int64_t reach = rules::kNoReach;
    int64_t next = rules::kNoReach;
    uint32_t epoch;
    int64_t anchor;
    uint32_t anchorTick;
    {
        std::lock_guard<std::mutex> clockLock(clockLock_);
        epoch = epoch_;
        anchor = clock_.anchorPosition();
        anchorTick = clock_.anchorTick() - holdApplied_;
    }
    {
        const PictureQueue::Locked pictures = pictures_.lock();
        if (!mediaOpened_) {
            reach = rules::kEndReach;
        } else if (!seekPending() && !isReconfiguring()) {
            int32_t newest = -1;
            bool any = false;
            // The oldest one not drawn yet (chosen or not) is the next on
            // screen: the window may draw later than the display chooses.
            const std::deque<FFMPEG_VIDEO_DATA>& queued = pictures.queued();
            const std::deque<FFMPEG_VIDEO_DATA>& taken = pictures.taken();
            if (!queued.empty() && !queued.back().isLast) next = dueOfRecord(queued.back());
            for (const FFMPEG_VIDEO_DATA& record : queued) {
                if (record.isLast) {
                    reach = rules::kEndReach;
                    break;
                }
                if (!any || record.dts > newest) newest = record.dts;
                any = true;
            }
            if (reach != rules::kEndReach && !any && !taken.empty()) {
                any = !taken.back().isLast;
                if (!any) reach = rules::kEndReach;
                newest = taken.back().dts;
            }
            if (reach != rules::kEndReach && any)
                reach = rules::reachAfter(static_cast<uint32_t>(newest), speedLevel_);
        }
        // A command read meanwhile (a seek asks before its epoch begins):
        // told at the next look.
        std::lock_guard<std::mutex> clockLock(clockLock_);
        if (epoch != epoch_) return;
    }
    uint32_t flags = 0;
    if (!window_.isVisible()) flags |= platform::PairBlock::kHidden;
    if (atEnd_) flags |= platform::PairBlock::kEnded;
    slot.anchor.store(rules::packEpoch(epoch, anchor));
    slot.anchorTick.store(rules::packEpoch(epoch, static_cast<int32_t>(anchorTick)));
    slot.next.store(rules::packEpoch(epoch, next));
    slot.reach.store(rules::packEpoch(epoch, reach));
    slot.flags.store(flags);
    slot.aliveTick.store(platform::tickCount() | 1u);
}

// Decode thread, while it works: the engine is there and moving even when
// its display thread gets no time (a busy machine, a far landing), so the
// partner goes on waiting for it.
void KV_Dialog::tellPartnerAlive() {
    if (!pair_.isOpen()) return;
    platform::PairSlot& slot = pair_.mine();
    if (slot.pid.load() != static_cast<int32_t>(::getpid())) return;
    slot.aliveTick.store(platform::tickCount() | 1u);
}

rules::PartnerView KV_Dialog::partnerView(uint32_t now) {
    rules::PartnerView view;
    if (!pair_.isOpen()) return view;
    platform::PairSlot& partner = pair_.partner();
    const int32_t pid = partner.pid.load();
    view.present = pid != 0 && pid != static_cast<int32_t>(::getpid()) &&
                   platform::PairBlock::processAlive(pid);
    const uint32_t alive = partner.aliveTick.load();
    // Signed: the partner may have looked after `now` was read.
    view.fresh = alive != 0 &&
                 static_cast<int32_t>(now - alive) < static_cast<int32_t>(rules::kPartnerStaleMs);
    const uint32_t flags = partner.flags.load();
    view.hidden = (flags & platform::PairBlock::kHidden) != 0;
    view.ended = (flags & platform::PairBlock::kEnded) != 0;
    const uint64_t reach = partner.reach.load();
    view.epoch = rules::epochOf(reach);
    view.reach = rules::valueOf(reach);
    // The other values count only in the epoch of its reach.
    auto ofEpoch = [&view](const std::atomic<uint64_t>& field) {
        const uint64_t word = field.load();
        return rules::epochOf(word) == view.epoch ? rules::valueOf(word) : rules::kNoReach;
    };
    view.anchor = ofEpoch(partner.anchor);
    view.next = ofEpoch(partner.next);
    const uint64_t shown = partner.shown.load();
    view.shown = rules::epochOf(shown) == view.epoch ? rules::valueOf(shown) : rules::kNoReach;
    // Zero: it has drawn nothing since it took the slot.
    view.onScreen = shown != 0 ? rules::valueOf(shown) : rules::kNoReach;
    const uint64_t anchorTick = partner.anchorTick.load();
    view.anchorTickKnown = rules::epochOf(anchorTick) == view.epoch;
    view.anchorTick = static_cast<uint32_t>(anchorTick);
    return view;
}

// With a partner still playing, an engine whose recording's end is on screen
// stays, holding it, so that both end together and a seek brings it back;
// alone, or once the partner has ended too, it ends.
bool KV_Dialog::partnerStillPlays() {
    const rules::PartnerView view = partnerView(platform::tickCount());
    return view.present && view.fresh && !view.hidden && !view.ended;
}

// clockLock_ held: whether the partner's clock went on from the same moment
// and position as this one's (the same command).
bool KV_Dialog::sharesClockWith(const rules::PartnerView& partner) const {
    return partner.epoch == epoch_ && partner.anchor == clock_.anchorPosition() &&
           partner.anchorTickKnown && partner.anchorTick == clock_.anchorTick() - holdApplied_;
}

// Command thread, after a command of the pair: the hold the partner has put
// on this epoch already (it read the command first and waited) is taken up at
// once, before the decode thread judges pictures late by the clock.
void KV_Dialog::takeUpPartnersHold() {
    if (!pair_.isOpen()) return;
    const rules::PartnerView partner = partnerView(platform::tickCount());
    std::lock_guard<std::mutex> clockLock(clockLock_);
    if (clock_.running() && sharesClockWith(partner)) takeUpHold();
}

// clockLock_ held: the pair's hold of this epoch, as far as the clock does
// not have it yet, goes into the clock.
void KV_Dialog::takeUpHold() {
    const uint64_t word = pair_.hold().load();
    const auto sofar = static_cast<uint32_t>(rules::valueOf(word));
    if (rules::epochOf(word) != epoch_ || sofar <= holdApplied_) return;
    clock_.delay(sofar - holdApplied_);
    holdApplied_ = sofar;
}

// Display thread, clockLock_ held: holds the clock back as far as the partner
// asks and takes up what the partner held it back by; returns the furthest
// position the partner lets this engine show (rules::kNoLimit: none) and,
// while that is nothing of the epoch yet, the moment of the partner's picture
// on screen in `partnerOnScreen` (else rules::kNoReach).
int64_t KV_Dialog::followPartner(uint32_t now, int64_t* partnerOnScreen) {
    if (partnerOnScreen) *partnerOnScreen = rules::kNoReach;
    pairHolding_ = false;
    if (!pair_.isOpen() || !clock_.running()) return rules::kNoLimit;
    const rules::PartnerView partner = partnerView(now);
    const int64_t limit =
        partnerWait_.limit(partner, epoch_, epochSince_, now, clock_.positionAt(now),
                           clock_.anchorPosition(), speedLevel_);
    // The hold is shared with a partner whose clock went on from the same
    // moment and position (the same command), or that has yet to read it or
    // land it; clocks set otherwise (recordings whose first pictures differ)
    // are only kept from showing past each other.
    const bool shared =
        limit != rules::kNoLimit && (sharesClockWith(partner) || limit == rules::kNoReach);
    if (shared) {
        // The hold of this epoch so far, and as much more as this engine needs.
        takeUpHold();
        const uint32_t more = rules::holdNeeded(clock_, now, limit);
        if (more > 0) {
            clock_.delay(more);
            holdApplied_ += more;
            // Told to the partner, unless it has gone on to a newer epoch.
            std::atomic<uint64_t>& hold = pair_.hold();
            uint64_t word = hold.load();
            for (;;) {
                const uint32_t in = rules::epochOf(word);
                if (in != epoch_ && !rules::epochAfter(epoch_, in)) break;
                if (in == epoch_ && static_cast<uint32_t>(rules::valueOf(word)) >= holdApplied_)
                    break;
                if (hold.compare_exchange_weak(word, rules::packEpoch(epoch_, holdApplied_))) break;
            }
        }
    }
    pairHolding_ = limit != rules::kNoLimit &&
                   rules::pairPosition(clock_, now, limit) < clock_.positionAt(now);
    if (partnerOnScreen && limit == rules::kNoReach) *partnerOnScreen = partner.onScreen;
    return limit;
}

// Held before the first picture while hidden: still ready once it is decoded.
void KV_Dialog::readyWhileHidden() {
    if (!readyWanted_) return;
    bool ready;
    {
        const PictureQueue::Locked pictures = pictures_.lock();
        std::lock_guard<std::mutex> clockLock(clockLock_);
        ready = !clock_.started() && clock_.paused() && !pictures.empty();
    }
    if (ready && readyWanted_.exchange(false)) sendReady();
}

// The pictures after the held position a step shows (two), or the end: the
// step waits for the decode thread to have them, so that it moves as far on
// a busy machine as on an idle one.
bool KV_Dialog::stepPicturesQueued(int64_t held, bool started) {
    // What is queued before a seek lands is of the old position.
    if (seekPending()) return false;
    const PictureQueue::Locked pictures = pictures_.lock();
    int after = 0;
    for (const FFMPEG_VIDEO_DATA& record : pictures.queued()) {
        if (record.isLast) return true;
        if (!started || dueOfRecord(record) > held) ++after;
    }
    for (const FFMPEG_VIDEO_DATA& record : pictures.taken())
        if (started && dueOfRecord(record) > held) ++after;
    return after >= 2;
}
