#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "EngineTunables.h"

// Pure rules of the player engine, kept apart so that they can be checked on
// their own: gain, colour values, speed levels, frame index
// estimate, the play clock and display pacing, and sample scaling.
namespace rules {

// tan(volume / 100) with the quotient and the tangent in single precision.
float gainForVolume(int volume);

// A brightness or contrast setting brought into 0..100, the range the viewer
// sends; any other number is taken as the nearest end.
int pictureSetting(int value);

// Scaler brightness and contrast (16.16 fixed point) for settings 0..100;
// other numbers count as the nearest setting.
int brightnessValueFor(int setting);
int contrastValueFor(int setting);

// The level a speed-up or a slow-down leads to: one step within normal play
// and the fast levels; stepping is left only by "playnormal".
int fasterLevel(int level);
int slowerLevel(int level);
// Decoded pictures per queued picture at a speed level (0..5); the fast
// levels play the recording as many times as fast.
int skipCountForLevel(int level);

// Milliseconds after the clock base at which a time stamp is due, as the
// 32-bit value the pacing arithmetic works with.
uint32_t dueMsForDts(int64_t dts);

// Frame index estimate: the first record after opening fixes an offset so that
// it gets its coded picture number; later ones are placed by their time.
class FrameIndexEstimator {
public:
    // frameCount and durationUs describe the recording; dts in 1/30 s units.
    int64_t estimate(int64_t dts, int64_t codedPictureNumber, int64_t frameCount,
                     int64_t durationUs);

private:
    bool first_ = true;
    int64_t offset_ = 0;
};

// The play clock: the moment of the recording (ms, the due time of a time
// stamp) that is due at a tick of the system's monotonic clock. Both engines
// of a recording set theirs from the same moments (when the viewer sent a
// command), so they are due to show the same picture at the same time
// however late either one carries a command out. Nothing plays before the
// moment a position was set for: until then that position holds. At the fast
// levels the recording's moments go by `rate` times faster. Not thread-safe.
class PlayClock {
public:
    // A position is known: a picture has been shown, or a seek set one.
    bool started() const { return started_; }
    bool paused() const { return paused_; }
    // Held while the window is hidden, until it is shown or play is set anew.
    bool hidden() const { return hidden_; }
    bool held() const { return paused_ || hidden_; }
    int rate() const { return rate_; }
    // Started and neither paused nor hidden: the position moves.
    bool running() const { return started_ && !held(); }
    // The position play went on from last (a seek's target, a resume's).
    int64_t anchorPosition() const { return anchorPosition_; }
    // The position due at `now`; while held, the one held. 0 before the start.
    int64_t positionAt(uint32_t now) const;
    // Whether `at` comes before the first picture was shown (or there was none).
    bool beforeStart(uint32_t at) const;
    // When the first picture is due if it is shown at `now`: the moment of a
    // resume given before it, else now.
    uint32_t startMoment(uint32_t now) const { return startPending_ ? startAt_ : now; }
    // `position` is due at `now` (the first picture shown starts play so).
    void setPosition(uint32_t now, int64_t position);
    // Paused, the picture a seek landed on holds `position` (its own moment,
    // which may lie a little after the seek's target); a resume given with
    // the seek still goes on from it when the seek wanted its target due.
    void holdLanding(int64_t position);
    // The position of `at` holds until the resume.
    void pause(uint32_t at);
    // Play goes on from the position held, from `at` on (or from when a seek
    // given just before wants its target due, if that is later).
    void resume(uint32_t at);
    // A seek to `target` given at `at`: the target is due `settleMs` after
    // `at`, or held while paused. Play is set anew: a hidden window's hold ends.
    void seek(uint32_t at, int64_t target, uint32_t settleMs);
    // From `at` on the moments go by `rate` times as fast.
    void setRate(uint32_t at, int rate);
    // The window is hidden at `at`: the position of that moment holds until
    // it is shown again, and play goes on from it as from the moment of "show".
    void hide(uint32_t at);
    void show(uint32_t at);
    // The pair's clock stood still for `ms` more: play goes on that much later.
    void delay(uint32_t ms) { anchorTick_ += ms; }
    // The moment play goes on from (with the holds added by delay()).
    uint32_t anchorTick() const { return anchorTick_; }
    // Ticks since the moment play went on from (negative before it).
    int32_t sinceAnchor(uint32_t now) const { return static_cast<int32_t>(now - anchorTick_); }

private:
    void anchor(uint32_t tick, int64_t position) {
        anchorTick_ = tick;
        anchorPosition_ = position;
    }
    bool started_ = false;
    bool paused_ = false;
    bool hidden_ = false;
    int rate_ = 1;
    uint32_t anchorTick_ = 0;     // from this tick on, play goes on from
    int64_t anchorPosition_ = 0;  // this position
    int64_t held_ = 0;            // the position while held
    uint32_t firstTick_ = 0;      // when the first picture was due
    bool startPending_ = false;   // resumed before the first picture, at startAt_
    uint32_t startAt_ = 0;
};

// Of the pictures waiting (the moments they are due, oldest first), the one
// to show at `position`: the newest that is due; the older ones are passed
// over, so a late engine catches up with its clock instead of showing them
// fast. -1 when none is due yet.
int pictureToShow(const int64_t* due, size_t count, int64_t position);

// The display's wait before it looks again: until the next waiting picture is
// due (its moments go by `rate` times as fast as the ticks), at most a frame;
// kIdleWaitMs when no picture waits after the one shown.
int waitForNext(bool pictureWaits, int64_t nextDue, int64_t position, int rate = 1);

// Whether a speed level shows the picture of a time stamp: both engines show
// the same pictures at every level, those whose time stamps are multiples of
// the level's count of decoded pictures per queued one.
bool shownAtLevel(int64_t dts, int level);

// A decoded picture whose successor at its level (`step` time stamps on) has
// been due for kLateCommandMs already at `position` would never be shown: it
// is passed over before it is scaled and queued.
bool passedOver(int64_t dts, int64_t position, int step = 1);

// The picture a held position shows, found among the pictures kept (those
// shown last, then those queued, oldest first): the newest due by then. It
// is known once the picture after it is kept and follows it directly (no
// picture of its level was left out between them), when it is due at the
// held moment itself, or when it ends the recording.
struct KeptPicture {
    int64_t due;   // when it is due, ms
    bool follows;  // it comes right after the one kept before it
    bool isLast;   // it ends the recording
};
enum class HeldPicture {
    Known,    // the newest due among those kept is it
    Waiting,  // the next picture has still to be decoded
    Missing,  // left out or gone: it has to be decoded anew
};
HeldPicture heldPicture(const KeptPicture* kept, size_t count, int64_t held);

// The moment a command was given: the send time the viewer wrote into it when
// it is plausible (not after the arrival, allowing for the arrival's
// rounding, kArrivalSlackMs, nor more than kLongestTransitMs before it), else
// the arrival.
uint32_t commandMoment(uint32_t arrival, bool stamped, uint32_t sent);

// ---- the pair: two engines of one viewer, whose clock never runs ahead of
// the slower one.

// Every clock command given with a moment starts an epoch of the pair's
// clock: its moment, or the one after the epoch before when that is not
// earlier (commands of one millisecond), so both engines number the same
// commands alike however late each reads them.
uint32_t nextEpoch(uint32_t previous, uint32_t moment);
// Whether epoch `a` comes after epoch `b` (ticks wrap at 2^32).
inline bool epochAfter(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) > 0; }

// An epoch and a signed 32-bit value in one word, read and written whole.
inline uint64_t packEpoch(uint32_t epoch, int64_t value) {
    return (static_cast<uint64_t>(epoch) << 32) |
           static_cast<uint32_t>(static_cast<int32_t>(value));
}
inline uint32_t epochOf(uint64_t word) { return static_cast<uint32_t>(word >> 32); }
inline int64_t valueOf(uint64_t word) { return static_cast<int32_t>(static_cast<uint32_t>(word)); }

// Reach: the furthest position an engine can show now (ms), or none yet (a
// seek landing), or all (its recording's end is queued).
constexpr int64_t kNoReach = -2147483647 - 1;
constexpr int64_t kEndReach = 2147483647;
// No limit from the partner.
constexpr int64_t kNoLimit = INT64_MAX;

// The furthest position the newest picture kept (time stamp `newestDts`)
// shows at a speed level: until the next picture of the level is due.
int64_t reachAfter(int64_t newestDts, int level);

// What an engine sees of its partner in the block.
struct PartnerView {
    bool present = false;  // a living engine holds the slot
    bool fresh = false;    // its display looked within kPartnerStaleMs
    bool hidden = false;   // nothing to wait for
    bool ended = false;    // its recording's end is on show
    uint32_t epoch = 0;
    int64_t reach = kNoReach;   // in its epoch
    int64_t shown = kNoReach;   // the moment of its picture on show in its epoch
    int64_t anchor = kNoReach;  // the position its clock went on from in its epoch
    bool anchorTickKnown = false;
    uint32_t anchorTick = 0;  // and the moment, before any hold
    int64_t next = kNoReach;  // the moment of the next picture it has to show
    // The moment of its picture on screen, whatever epoch it was drawn in.
    int64_t onScreen = kNoReach;
};

// How far ahead of the partner's picture on show an engine may show at a
// speed level: the next picture of the level, not two.
int64_t leadAt(int level);

// Whether and how far an engine waits for its partner. A partner that is
// not there (gone, or not started yet), hidden or has not looked for a while
// is left behind: it is waited for again once it has caught up, or once play
// is set anew (this engine's clock goes on from another position). A partner
// that has not read the epoch's command yet is waited for at most
// kPartnerEpochWaitMs; one that has read a newer one does not wait here.
class PartnerWait {
public:
    // The furthest position the partner lets this engine show at `now`
    // (kNoReach: none of this epoch yet; kNoLimit: no limit); `position` is
    // where this engine's clock stands, `anchor` the position it went on from.
    int64_t limit(const PartnerView& partner, uint32_t epoch, uint32_t epochSince, uint32_t now,
                  int64_t position, int64_t anchor, int level = 0);
    bool leftBehind() const { return leftBehind_; }

private:
    bool leftBehind_ = false;
    int64_t leftAt_ = 0;  // the clock's anchor when it was left behind
};

// How many more milliseconds the pair's clock has to stand still at `now` so
// that it is not past `limit`; until the partner reaches the epoch's first
// position, the clock stands at the moment it goes on from.
uint32_t holdNeeded(const PlayClock& clock, uint32_t now, int64_t limit);

// The position to show at once the clock is held back as far as the partner
// asks: not past `limit` (before the partner has anything of the epoch,
// nothing new is shown).
int64_t pairPosition(const PlayClock& clock, uint32_t now, int64_t limit);

// Whether the picture due next (at `nextDue`) may be shown although the
// partner has nothing of the epoch yet (`limit` kNoReach): it is the very
// picture the partner has on screen, so showing it brings this engine level
// with the partner, not ahead of it.
bool levelWithPartner(int64_t limit, int64_t partnerOnScreen, int64_t nextDue);

// A 16-bit sample times the gain, truncated toward zero and saturated.
int16_t scaleSample(int16_t sample, float gain);

}  // namespace rules
