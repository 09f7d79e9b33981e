// Front and rear engines through the sequences users make, driven as the
// viewer drives them: the next command comes before the last one has
// finished, and one engine may be late. Both frame numbers are read from one
// grab of the screen. The front recording is 1080p with a key frame every
// 300 pictures, so its seeks are slow.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "FixtureWriter.h"
#include "TestDir.h"
#include "TestTiming.h"
#include "TwoEngineHarness.h"

using harness::Clock;
using harness::EnginePair;
using harness::Pair;
using harness::ReportListener;

namespace {

TestDir* dir = nullptr;
std::string frontClip, rearClip, shortRearClip;
const fixture::PictureRect kFrontArea{0, 0, 640, 360};
const fixture::PictureRect kRearArea{700, 0, 640, 360};

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

int msOf(int frame) { return int(frame * 33.33333); }

// The viewer's seek slider while playing: pressed (pause, 200 ms), released
// (seek, resume).
void drag(int ms) {
    harness::sendToBoth(protocol::command::kPause);
    sleepMs(200);
    harness::sendToBoth("seek " + std::to_string(ms));
    harness::sendToBoth(protocol::command::kPause);
}

// Waits until both engines show pictures at most a frame apart in three grabs
// in a row (a grab taken as a picture changes may find one engine a little
// ahead), and returns the last of them; on a busy machine an engine may take
// its time to land a seek or catch up. How soon they get in step is what the
// sync benchmark measures.
// Both hold their pictures until both can go on, so after a seek the two may
// be in step on the old position for a while: `there` tells the pictures
// waited for.
Pair inStep(const EnginePair& engines, std::string& seen, int timeoutMs = testTiming::scaled(20000),
            const std::function<bool(const Pair&)>& there = {}) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    int inARow = 0;
    Pair p;
    while (Clock::now() < end && inARow < 3) {
        p = engines.onScreen();
        inARow = p.valid() && p.apart() <= 1 && (!there || there(p)) ? inARow + 1 : 0;
        if (inARow == 0) seen += p.text() + " ";
        sleepMs(50);
    }
    if (inARow < 3) p = Pair{};
    return p;
}

class EngineSequenceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new TestDir;
        auto write = [](const std::string& name, int w, int h, int gop, int first,
                        int frames = 600) {
            EXPECT_TRUE(fixture::writeRecording(
                fixture::pairChannel(dir->file(name), w, h, frames, gop, first)));
            return dir->file(name);
        };
        frontClip = write("disp0.avi", 1920, 1080, 300, 0);
        rearClip = write("disp1.avi", 1280, 720, 30, harness::kRearOffset);
        shortRearClip = write("rear_short.avi", 1280, 720, 30, harness::kRearOffset, 480);
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
    void SetUp() override {
        if (!getenv("DISPLAY")) GTEST_SKIP() << "needs an X server";
        ASSERT_TRUE(listener.ok()) << "report ports are taken";
        engines = std::make_unique<EnginePair>(frontClip, rearClip, kFrontArea, kRearArea);
    }
    // Started as the viewer starts them, and playing.
    void startPlaying() {
        ASSERT_TRUE(engines->start(listener));
        ASSERT_GE(listener.waitPosition([](int p) { return p >= 45; }, 30000), 45);
    }
    ReportListener listener;
    std::unique_ptr<EnginePair> engines;
};

}  // namespace

// The two engines show their first picture together, held until both have it
// ready, and play in step. Three starts: a busy machine may paint one
// engine's picture late once in a while, while an engine that plays as soon
// as it can comes up an engine start-up after the other.
TEST_F(EngineSequenceTest, BothShowTheirFirstPictureTogetherAndPlayInStep) {
    int together = 0;
    std::string starts;
    for (int run = 0; run < 3; ++run) {
        if (run > 0) {
            engines = std::make_unique<EnginePair>(frontClip, rearClip, kFrontArea, kRearArea);
            sleepMs(300);  // the old windows are gone from the screen
        }
        ASSERT_TRUE(engines->start(listener));
        Clock::time_point front{}, rear{};
        Pair first;
        const auto end = Clock::now() + std::chrono::seconds(20);
        while (Clock::now() < end &&
               (front == Clock::time_point{} || rear == Clock::time_point{})) {
            const Pair p = engines->onScreen();
            if (p.front >= 0 && front == Clock::time_point{})
                front = Clock::now(), first.front = p.front;
            if (p.rear >= 0 && rear == Clock::time_point{})
                rear = Clock::now(), first.rear = p.rear;
            sleepMs(2);
        }
        ASSERT_NE(front, Clock::time_point{});
        ASSERT_NE(rear, Clock::time_point{});
        // Both come up with the first pictures of the recording (a busy
        // machine may grab the screen a little late), the same in both.
        EXPECT_LE(std::min(first.front, first.rear), 5);
        const long between = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 front > rear ? front - rear : rear - front)
                                 .count();
        if (first.apart() <= 1 && between < 250) ++together;
        starts += first.text() + " " + std::to_string(between) + " ms; ";
        std::string seen;
        EXPECT_TRUE(inStep(*engines, seen).valid()) << seen;
    }
    // Within 250 ms of each other is a matter of speed.
    if (!testTiming::threadSanitizer) {
        EXPECT_GE(together, 2) << starts;
    }
}

struct Sequence {
    const char* name;
    // Carries out the sequence on playing engines, with the checks of its own.
    std::function<void(EnginePair&, ReportListener&)> act;
};

void PrintTo(const Sequence& s, std::ostream* out) { *out << s.name; }

class EngineSequences : public EngineSequenceTest,
                        public ::testing::WithParamInterface<Sequence> {};

// After each sequence both engines show the same moment.
TEST_P(EngineSequences, EndInStep) {
    ASSERT_NO_FATAL_FAILURE(startPlaying());
    GetParam().act(*engines, listener);
    std::string seen;
    EXPECT_TRUE(inStep(*engines, seen).valid()) << seen;
}

const Sequence sequences[] = {
    // Back from twice as fast: both engines ask to be brought in step, and
    // the answers (one per request, as a busy viewer gives them) seek twice
    // in a row, the second while the front still lands the first; play goes
    // on from where it was, not from the start.
    {"TwiceAsFastThenBackToNormal",
     [](EnginePair& engines, ReportListener& listener) {
         harness::sendToBoth(protocol::command::kSpeedUp);
         sleepMs(1000);
         const size_t from = listener.count();
         harness::sendToBoth(protocol::command::kSpeedDown);
         const int first = listener.waitState(protocol::report::kPlayingMakeSync, 10000, from);
         EXPECT_GE(first, 0);
         EXPECT_GE(listener.waitState(protocol::report::kPlayingMakeSync, 10000, first + 1), 0);
         const int position = listener.lastPosition();
         const size_t answered = listener.count();
         harness::syncBoth(msOf(position));
         sleepMs(10);
         harness::syncBoth(msOf(position));
         std::string seen;
         const Pair p = inStep(engines, seen);
         EXPECT_GE(p.front, position) << "went back from " << position << ": " << seen;
         // Nothing of an earlier moment was shown meanwhile.
         const int earlier =
             listener.waitPosition([&](int f) { return f < position - 1; }, 0, answered);
         EXPECT_EQ(earlier, -1) << "showed " << earlier << " after " << position;
     }},
    // Fast play, where each engine used to show pictures on its own count:
    // both show the same ones at every speed.
    {"FourTimesAsFastThenTwice",
     [](EnginePair&, ReportListener&) {
         harness::sendToBoth(protocol::command::kSpeedUp);
         harness::sendToBoth(protocol::command::kSpeedUp);
         sleepMs(1000);
         harness::sendToBoth(protocol::command::kSpeedDown);
     }},
    // Two slider releases 0.4 s apart: the second seek comes while the
    // front, whose seeks are slow, still lands the first.
    {"TwoDragsInQuickSuccession",
     [](EnginePair& engines, ReportListener&) {
         drag(14000);
         sleepMs(400);
         drag(6000);
         std::string seen;
         const Pair p = inStep(engines, seen, testTiming::scaled(20000),
                               [](const Pair& p) { return p.front < 400; });
         EXPECT_GE(p.front, 180) << "the second target is frame 180: " << seen;
         // How far play goes on before both are in step is a matter of
         // speed: under the sanitizer it may pass the first target.
         if (!testTiming::threadSanitizer) {
             EXPECT_LE(p.front, 180 + 150) << seen;
         }
     }},
    // Minimised and restored: both hold their picture while hidden and go on
    // from it after "show", without running to where the clock would be.
    {"MinimiseAndRestore",
     [](EnginePair& engines, ReportListener& listener) {
         const Pair before = engines.onScreen();
         harness::sendToBoth(protocol::command::kHide);
         sleepMs(2000);
         const size_t from = listener.count();
         harness::sendToBoth(protocol::command::kShow);
         const int first = listener.waitPosition([](int) { return true; }, 10000, from);
         EXPECT_GE(first, before.front);
         // Play may go on a little between the grab and the "hide" (more so
         // under the sanitizer); two seconds hidden would be 60 pictures.
         EXPECT_LE(first, before.front + 5 * testTiming::slowdown)
             << "jumped from " << before.front;
     }},
    // One engine stopped for five seconds while playing catches up.
    {"ALongStall",
     [](EnginePair& engines, ReportListener&) {
         engines.front->hold();
         sleepMs(5000);
         engines.front->release();
     }},
};
INSTANTIATE_TEST_SUITE_P(UsersDo, EngineSequences, ::testing::ValuesIn(sequences),
                         [](const auto& info) { return std::string(info.param.name); });

// A pause that one engine reads 400 ms late: both hold the picture of the
// pause's moment, on screen and in a capture of both at one moment.
TEST_F(EngineSequenceTest, APauseReadLateByOneEngineHoldsOneMomentInBoth) {
    ASSERT_NO_FATAL_FAILURE(startPlaying());
    engines->rear->hold();
    const size_t from = listener.count();
    harness::sendToBoth(protocol::command::kPause);
    sleepMs(400);
    engines->rear->release();
    // The late one reads the pause before it shows anything more by its
    // clock: it does not play on past the picture of the pause's moment.
    int furthestRear = -1;
    std::string seen;
    for (const auto end = Clock::now() + std::chrono::seconds(1); Clock::now() < end;) {
        const Pair p = engines->onScreen();
        furthestRear = std::max(furthestRear, p.rear);
        seen += p.text() + " ";
    }
    ASSERT_GE(listener.waitState(protocol::report::kPaused, 10000, from), 0);
    // Judged once both stay the same for half a second.
    Pair still;
    const auto end = Clock::now() + std::chrono::seconds(testTiming::scaled(20));
    while (Clock::now() < end) {
        still = engines->onScreen();
        sleepMs(500);
        if (still.valid() && still.apart() == 0 && engines->onScreen().text() == still.text())
            break;
    }
    Pair now;
    EXPECT_TRUE(
        harness::holdsFor(500, [&] { return (now = engines->onScreen()).text() == still.text(); }))
        << "the paused pictures stay: " << still.text() << " became " << now.text();
    EXPECT_TRUE(still.valid());
    EXPECT_EQ(still.front, still.rear);
    EXPECT_LE(furthestRear, still.rear + 1) << seen;
    const Pair captured = engines->captured(listener, dir->file("latepause"));
    EXPECT_EQ(captured.front, still.front);
    EXPECT_EQ(captured.rear, still.rear);
}

// Released while playing, the seek slider's first new picture is its target
// in both engines; nothing of the old position comes in between.
TEST_F(EngineSequenceTest, TheFirstPictureAfterASeekIsItsTarget) {
    // The target is on screen for one picture's time: grabs slowed by the
    // sanitizer may miss it.
    if (testTiming::threadSanitizer) GTEST_SKIP() << testTiming::leftToTheOrdinaryBuild;
    ASSERT_NO_FATAL_FAILURE(startPlaying());
    for (const int target : {420, 90, 300}) {
        harness::sendToBoth(protocol::command::kPause);
        sleepMs(200);
        const Pair before = engines->onScreen();
        harness::sendToBoth("seek " + std::to_string(target * 1000 / 30));
        harness::sendToBoth(protocol::command::kPause);
        Pair first;
        const auto end = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < end && (first.front < 0 || first.rear < 0)) {
            const Pair p = engines->onScreen();
            if (first.front < 0 && p.front >= 0 && p.front != before.front) first.front = p.front;
            if (first.rear < 0 && p.rear >= 0 && p.rear != before.rear) first.rear = p.rear;
            sleepMs(1);
        }
        EXPECT_EQ(first.front, target) << "from " << before.text();
        EXPECT_EQ(first.rear, target) << "from " << before.text();
        sleepMs(500);
    }
}

// While one engine stands still (held up by a busy machine), the other does
// not play on without it: after a seek while playing, after a seek while
// paused, and while simply playing. Once it goes on, both show one picture,
// the seek's target first.
struct HeldPartner {
    const char* name;
    bool paused;  // paused before the action
    int seekTo;   // the seek's target frame, or -1 for none
};

class PartnerHeld : public EngineSequenceTest, public ::testing::WithParamInterface<HeldPartner> {};

TEST_P(PartnerHeld, TheOtherEngineWaitsAndBothGoOnTogether) {
    const HeldPartner& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startPlaying());
    if (c.paused) {
        harness::sendToBoth(protocol::command::kPause);
        sleepMs(500);
    }
    if (c.seekTo >= 0) harness::sendToBoth("seek " + std::to_string(msOf(c.seekTo) + 1));
    engines->front->hold();
    const Pair atHold = engines->onScreen();
    // For a second (well within the time after which a partner that does not
    // move is no longer waited for) the rear stays on the picture it had.
    int furthest = atHold.rear;
    std::string seen;
    for (const auto end = Clock::now() + std::chrono::seconds(1); Clock::now() < end;) {
        const Pair p = engines->onScreen();
        if (p.rear >= 0 && std::abs(p.rear - atHold.rear) > std::abs(furthest - atHold.rear))
            furthest = p.rear;
        seen += p.text() + " ";
        sleepMs(50);
    }
    engines->front->release();
    EXPECT_LE(std::abs(furthest - atHold.rear), 10) << "from " << atHold.text() << ": " << seen;
    if (c.paused) {
        // Paused, both show the target once both have it, and stay.
        Pair still;
        const int wanted = c.seekTo >= 0 ? c.seekTo : atHold.front;
        for (const auto end = Clock::now() + std::chrono::seconds(20);
             Clock::now() < end && !(still.front == wanted && still.rear == wanted);)
            seen += (still = engines->onScreen()).text() + " ";
        EXPECT_EQ(still.text(), std::to_string(wanted) + "/" + std::to_string(wanted)) << seen;
        Pair now;
        EXPECT_TRUE(harness::holdsFor(
            500, [&] { return (now = engines->onScreen()).text() == still.text(); }))
            << "the paused pictures stay: " << still.text() << " became " << now.text();
        return;
    }
    seen.clear();
    const Pair p = inStep(*engines, seen, testTiming::scaled(20000),
                          [&](const Pair& p) { return c.seekTo < 0 || p.front >= c.seekTo; });
    ASSERT_TRUE(p.valid()) << seen;
    if (c.seekTo >= 0) {
        EXPECT_GE(p.front, c.seekTo);
    } else {
        // The held one goes on from where the pair stood, not from where the
        // clock would have run to meanwhile.
        EXPECT_LE(p.front, atHold.front + 45) << "from " << atHold.text();
    }
}

const HeldPartner heldPartners[] = {
    {"SeekWhilePlaying", false, 420},
    {"SeekWhilePaused", true, 420},
    {"Playing", false, -1},
};
INSTANTIATE_TEST_SUITE_P(FrontHeld, PartnerHeld, ::testing::ValuesIn(heldPartners),
                         [](const auto& info) { return std::string(info.param.name); });

// Back from twice as fast with the front held up (a busy machine): the rear
// has gone on to the next picture of the fast level, and the viewer's answer
// seeks both back to the front's picture. The rear, landing first, shows that
// picture as the front does, instead of keeping its own further one on screen
// until the front has landed too; both then go on together.
TEST_F(EngineSequenceTest, BackFromFastPlayTheFirstToLandShowsThePictureItsPartnerShows) {
    if (testTiming::threadSanitizer) GTEST_SKIP() << testTiming::leftToTheOrdinaryBuild;
    ASSERT_NO_FATAL_FAILURE(startPlaying());
    harness::sendToBoth(protocol::command::kSpeedUp);
    sleepMs(1000);
    // A front that cannot keep up at that speed may have nothing further
    // decoded when it is held, and the rear then stays with it: it is let go
    // on for a moment and held again.
    Pair ahead;
    std::string seen;
    Clock::time_point deadline;
    for (int attempt = 0; attempt < 5 && !(ahead.rear > ahead.front); ++attempt) {
        if (attempt > 0) {
            engines->front->release();
            sleepMs(300);
        }
        engines->front->hold();
        // Well within the time after which a partner that does not move is
        // no longer waited for, and after which the rear would play on alone.
        deadline = Clock::now() + std::chrono::milliseconds(2000);
        const auto looked = Clock::now() + std::chrono::milliseconds(700);
        ahead = Pair{};
        while (Clock::now() < looked && !(ahead.valid() && ahead.rear > ahead.front)) {
            seen += (ahead = engines->onScreen()).text() + " ";
            sleepMs(20);
        }
        seen += "| ";
    }
    if (!(ahead.rear > ahead.front)) engines->front->release();
    ASSERT_GT(ahead.rear, ahead.front) << "the rear goes on to the next picture: " << seen;
    harness::sendToBoth(protocol::command::kSpeedDown);
    harness::syncBoth(msOf(ahead.front));
    Pair p;
    seen.clear();
    while (Clock::now() < deadline && p.rear != ahead.front) {
        seen += (p = engines->onScreen()).text() + " ";
        sleepMs(20);
    }
    engines->front->release();
    EXPECT_EQ(p.text(), (Pair{ahead.front, ahead.front}.text()))
        << "from " << ahead.text() << ": " << seen;
    seen.clear();
    const Pair after = inStep(*engines, seen);
    ASSERT_TRUE(after.valid()) << seen;
    EXPECT_GE(after.front, ahead.front) << seen;
}

// A rear recording shorter than the front: the rear holds its last picture
// while the front plays on, instead of leaving its area empty, and a seek
// then brings both to the target; at the end both engines end.
TEST_F(EngineSequenceTest, AChannelAtItsEndWaitsForTheOtherAndASeekBringsItBack) {
    engines = std::make_unique<EnginePair>(frontClip, shortRearClip, kFrontArea, kRearArea);
    ASSERT_NO_FATAL_FAILURE(startPlaying());
    harness::sendToBoth("seek " + std::to_string(msOf(440)));
    std::string seen;
    Pair p;
    for (const auto end = Clock::now() + std::chrono::seconds(30);
         Clock::now() < end && !(p.rear == 479 && p.front > 479 + 10);) {
        p = engines->onScreen();
        seen += p.text() + " ";
        sleepMs(100);
    }
    ASSERT_EQ(p.rear, 479) << "the rear's last picture stays on screen: " << seen;
    EXPECT_FALSE(engines->rear->waitExit(200) >= 0) << "the rear waits for the front";
    harness::sendToBoth("seek " + std::to_string(msOf(150)));
    seen.clear();
    p = inStep(*engines, seen, testTiming::scaled(20000),
               [](const Pair& p) { return p.front < 450; });
    ASSERT_TRUE(p.valid()) << seen;
    EXPECT_GE(p.front, 150);
    EXPECT_LT(p.front, 450);
    // Played out: both end.
    EXPECT_GE(engines->front->waitExit(60000), 0);
    EXPECT_GE(engines->rear->waitExit(10000), 0);
}

// Hidden (the window minimised) before their first pictures, both engines
// still report them ready; started while hidden, they hold until "show", and
// then play from the first picture, in step.
TEST_F(EngineSequenceTest, EnginesHiddenBeforeTheirFirstPictureStartAtShow) {
    ASSERT_TRUE(
        engines->start(listener, true, [] { harness::sendToBoth(protocol::command::kHide); }));
    sleepMs(1500);
    const Pair hidden = engines->onScreen();
    EXPECT_FALSE(hidden.front >= 0 || hidden.rear >= 0) << hidden.text();
    harness::sendToBoth(protocol::command::kShow);
    Pair first;
    std::string seen;
    for (const auto end = Clock::now() + std::chrono::seconds(20);
         Clock::now() < end && !first.valid();) {
        first = engines->onScreen();
        seen += first.text() + " ";
        sleepMs(20);
    }
    ASSERT_TRUE(first.valid()) << seen;
    EXPECT_LE(std::max(first.front, first.rear), 15) << "the first second is shown: " << seen;
    seen.clear();
    EXPECT_TRUE(inStep(*engines, seen).valid()) << seen;
}

// Steps right after fast play, when the pictures queued are still those of
// the fast level (every second or fourth): each step still reports the next
// picture and shows the one after it, the same in both engines, as it does
// after normal play; also when the front is stopped for longer than a step
// waits while it decodes those pictures anew (a busy machine). Unless the
// front is stopped for longer than its partner waits for it, the two show
// each step together: never more than one apart for 0.3 s.
struct FastThenStep {
    const char* name;
    int speedUps;
    int frontStoppedMs;
    bool stoppedBeforeTheStep;  // else 30 ms after it is sent
};

void PrintTo(const FastThenStep& s, std::ostream* out) { *out << s.name; }

class StepsAfterFastPlay : public EngineSequenceTest,
                           public ::testing::WithParamInterface<FastThenStep> {};

TEST_P(StepsAfterFastPlay, MoveByOnePictureAndTheNextInBoth) {
    ASSERT_NO_FATAL_FAILURE(startPlaying());
    for (int i = 0; i < GetParam().speedUps; ++i) harness::sendToBoth("speedUp");
    sleepMs(1000);
    harness::sendToBoth("preOneFrame");
    int previous = -1;
    for (int step = 0; step < 3; ++step) {
        const size_t from = listener.count();
        const bool stopFront = step == 0 && GetParam().frontStoppedMs > 0;
        if (stopFront && GetParam().stoppedBeforeTheStep) engines->front->hold();
        harness::sendToBoth("oneFrame");
        // The longest time the two showed pictures more than one apart.
        int apartMs = 0;
        auto apartSince = Clock::now();
        bool apart = false;
        auto look = [&](const Pair& p) {
            const bool now = p.front >= 0 && p.rear >= 0 && std::abs(p.front - p.rear) > 1;
            if (now && !apart) apartSince = Clock::now();
            if (now)
                apartMs = std::max(
                    apartMs, int(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     Clock::now() - apartSince)
                                     .count()));
            apart = now;
        };
        if (stopFront) {
            if (!GetParam().stoppedBeforeTheStep) {
                sleepMs(30);
                engines->front->hold();
            }
            for (const auto until = Clock::now() +
                                    std::chrono::milliseconds(GetParam().frontStoppedMs);
                 Clock::now() < until;) {
                look(engines->onScreen());
                sleepMs(20);
            }
            engines->front->release();
        }
        // The first report may still be a picture of play, read just before
        // the step; the step's own report is the picture before the one shown.
        ASSERT_GE(listener.waitPosition([](int) { return true; }, testTiming::scaled(40000), from),
                  0)
            << "step " << step;
        Pair shown;
        std::string seen;
        const auto end = Clock::now() + std::chrono::seconds(testTiming::scaled(20));
        // After the first step both show the picture two on from the last;
        // the first is judged once it has stayed for a second (its report
        // may be drawn for a moment before the picture after it).
        auto moved = [&](const Pair& p) {
            if (p.front != p.rear || p.front < 0) return false;
            if (previous >= 0) return p.front == previous + 2;
            sleepMs(1000);
            return engines->onScreen().text() == p.text();
        };
        bool done = false;
        while (Clock::now() < end && !(done = moved(shown = engines->onScreen()))) {
            look(shown);
            seen += shown.text() + " ";
            sleepMs(20);
        }
        EXPECT_TRUE(done) << "step " << step << " from " << previous << ": " << seen;
        if (GetParam().frontStoppedMs < 2000) {
            EXPECT_LT(apartMs, 300) << "step " << step << " from " << previous << ": " << seen;
        }
        const int stepReport = shown.front - 1;
        EXPECT_EQ(listener.waitPosition([&](int f) { return f == stepReport; }, 2000, from),
                  stepReport)
            << "step " << step;
        previous = shown.front;
        sleepMs(300);
    }
}

const FastThenStep fastThenStep[] = {
    {"AfterTwiceAsFast", 1, 0, false},
    {"AfterFourTimesAsFast", 2, 0, false},
    {"WithTheFrontStoppedWhileItDecodes", 1, 4000, false},
    {"TheRearWaitsForTheFrontStoppedBeforeTheStep", 1, 1000, true},
};
INSTANTIATE_TEST_SUITE_P(Steps, StepsAfterFastPlay, ::testing::ValuesIn(fastThenStep),
                         [](const auto& info) { return std::string(info.param.name); });
