// The engine's pure rules: command line, gain, picture size, colour values,
// speed levels, frame index estimate, pacing intervals, samples and commands.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineCommand.h"
#include "EngineCommandLine.h"
#include "EngineRules.h"

namespace {

EngineCommandLine parseArgs(std::vector<const char*> args) {
    args.insert(args.begin(), "KV_MediaPlayer");
    return EngineCommandLine::parse(static_cast<int>(args.size()), args.data());
}

TEST(EngineCommandLineTest, ReadsEverySwitchOfTheViewersCommandLine) {
    const auto c =
        parseArgs({"-seektime", "1500", "-x", "100", "-y", "-20", "-width", "640", "-height", "360",
                   "-filename", "/media/card/rec dir/disp0.avi", "-wid", "4194307", "-vol", "50"});
    EXPECT_EQ(c.seekTarget, 1500);
    EXPECT_EQ(c.windowX, 100);
    EXPECT_EQ(c.windowY, -20);
    EXPECT_EQ(c.windowWidth, 640);
    EXPECT_EQ(c.windowHeight, 360);
    EXPECT_EQ(c.mediaPath, "/media/card/rec dir/disp0.avi");
    EXPECT_TRUE(c.ownerGiven);
    EXPECT_EQ(c.ownerWindow, 4194307ul);
    EXPECT_EQ(c.volume, 50);
    EXPECT_NEAR(c.gain, 0.54630f, 1e-5);
    EXPECT_FALSE(c.fullScreen);
}

TEST(EngineCommandLineTest, OrderLastWinsAndFullScreen) {
    struct Case {
        std::vector<const char*> args;
        bool fullScreen;
        int x;
    };
    const Case cases[] = {
        {{"-x", "1", "-y", "2", "-width", "3", "-height", "4", "-full"}, true, 1},
        {{"-full", "-x", "1", "-y", "2"}, false, 1},
        {{"-x", "5", "-full", "-y", "2"}, false, 5},
        {{"-x", "1", "-x", "9"}, false, 9},
        {{"-X", "7"}, false, 0},       // switches are case-sensitive
        {{"-x", "12abc"}, false, 12},  // leading digits only
        {{"-x", "abc"}, false, 0},     // no digits read as 0
        {{"-x"}, false, 0},            // switch without a value
    };
    for (const auto& c : cases) {
        const auto parsed = parseArgs(c.args);
        EXPECT_EQ(parsed.fullScreen, c.fullScreen) << c.args.size();
        EXPECT_EQ(parsed.windowX, c.x) << c.args.size();
    }
}

// The viewer's start switches stand alone: the slot after them is read as
// the next switch.
TEST(EngineCommandLineTest, HeldAndAwaitFileTakeNoValue) {
    struct Case {
        std::vector<const char*> args;
        bool held, awaitFile;
        int x;
    };
    const Case cases[] = {
        {{"-x", "5"}, false, false, 5},
        {{"-held", "-x", "5"}, true, false, 5},
        {{"-awaitfile", "-x", "5"}, false, true, 5},
        {{"-held", "-awaitfile", "-x", "5"}, true, true, 5},
        {{"-x", "5", "-HELD", "-awaitFile"}, false, false, 5},  // case-sensitive
    };
    for (const auto& c : cases) {
        const auto parsed = parseArgs(c.args);
        EXPECT_EQ(parsed.held, c.held) << c.args.size();
        EXPECT_EQ(parsed.awaitFile, c.awaitFile) << c.args.size();
        EXPECT_EQ(parsed.windowX, c.x) << c.args.size();
    }
}

TEST(EngineCommandLineTest, VolumeCapAndGain) {
    struct Case {
        const char* vol;
        int volume;
        float gain;
    };
    const Case cases[] = {{"120", 78, 0.98926f},
                          {"78", 78, 0.98926f},
                          {"50", 50, 0.54630f},
                          {"39", 39, 0.41105f},
                          {"0", 0, 0.0f}};
    for (const auto& c : cases) {
        const auto parsed = parseArgs({"-vol", c.vol});
        EXPECT_EQ(parsed.volume, c.volume) << c.vol;
        EXPECT_NEAR(parsed.gain, c.gain, 1e-5) << c.vol;
    }
    const auto none = parseArgs({"-x", "0"});
    EXPECT_EQ(none.volume, 79);
    EXPECT_EQ(none.gain, 1.0f);
}

TEST(EngineCommandLineTest, OnlyThirtySlotsAreRead) {
    std::vector<const char*> args;
    for (int i = 0; i < 14; ++i) {
        args.push_back("-x");
        args.push_back("1");
    }
    args.push_back("-x");  // slot 29: its value would lie beyond the slots
    args.push_back("77");
    const auto c = parseArgs(args);
    EXPECT_EQ(c.windowX, 0);
}

TEST(EngineRulesTest, GainAndColourValues) {
    EXPECT_NEAR(rules::gainForVolume(100), 1.55741f, 1e-5);
    EXPECT_NEAR(rules::gainForVolume(78), 0.98926f, 1e-5);

    EXPECT_EQ(rules::brightnessValueFor(0), -30000);
    EXPECT_EQ(rules::brightnessValueFor(50), 0);
    EXPECT_EQ(rules::brightnessValueFor(100), 30000);
    const int settings[] = {0, 49, 50, 51, 100};
    const int contrast[] = {15536, 64536, 65536, 68536, 215536};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rules::contrastValueFor(settings[i]), contrast[i]);
}

TEST(EngineRulesTest, PictureValuesOutsideTheSettingsAreBroughtIntoThem) {
    // The viewer sends 0..100; anything else is taken as the nearest end, so
    // the scaler only ever gets the values of the settings.
    struct Case {
        int setting;
        int brightness;
        int contrast;
    };
    const Case cases[] = {
        {-1, -30000, 15536},  {-50, -30000, 15536},    {-2147483647 - 1, -30000, 15536},
        {101, 30000, 215536}, {715828, 30000, 215536}, {2147483647, 30000, 215536},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rules::brightnessValueFor(c.setting), c.brightness) << c.setting;
        EXPECT_EQ(rules::contrastValueFor(c.setting), c.contrast) << c.setting;
    }
}

TEST(EngineRulesTest, SkipCountsPerSpeedLevel) {
    const int expected[] = {1, 2, 4, 15, 30, 1};
    for (int level = 0; level < 6; ++level)
        EXPECT_EQ(rules::skipCountForLevel(level), expected[level]) << level;
    // Speed-ups stop at the fastest level, slow-downs at normal play;
    // stepping stays stepping.
    const int faster[] = {1, 2, 3, 4, 4, 5};
    const int slower[] = {0, 0, 1, 2, 3, 5};
    for (int level = 0; level < 6; ++level) {
        EXPECT_EQ(rules::fasterLevel(level), faster[level]) << level;
        EXPECT_EQ(rules::slowerLevel(level), slower[level]) << level;
    }
}

TEST(EngineRulesTest, FrameIndexEstimate) {
    // 300 frames in 10 s: the index follows the time stamp.
    rules::FrameIndexEstimator e;
    EXPECT_EQ(e.estimate(0, 0, 300, 10000000), 0);
    EXPECT_EQ(e.estimate(90, 90, 300, 10000000), 90);
    // The first record after a start mid-recording keeps its coded number.
    rules::FrameIndexEstimator mid;
    EXPECT_EQ(mid.estimate(60, 2, 300, 10000000), 2);
    EXPECT_EQ(mid.estimate(61, 3, 300, 10000000), 3);
    // A recording shorter than a second has no whole second: no division by zero.
    rules::FrameIndexEstimator shortOne;
    EXPECT_EQ(shortOne.estimate(0, 0, 10, 333333), 0);
    EXPECT_EQ(shortOne.estimate(5, 5, 10, 333333), 5);
}

TEST(EngineRulesTest, PacingIntervals) {
    EXPECT_EQ(rules::dueMsForDts(90), 2999u);  // truncate(90 x 33.33333)
    EXPECT_EQ(rules::dueMsForDts(3), 99u);
}

// Both engines show the same pictures at every speed: the multiples of the
// level's count, whichever picture each one started from.
TEST(EngineRulesTest, EverySpeedLevelShowsTheSamePicturesInBothEngines) {
    struct Case {
        int level;
        int64_t dts;
        bool shown;
    };
    const Case cases[] = {{0, 7, true},   {1, 7, false}, {1, 8, true},   {2, 8, true},
                          {2, 10, false}, {3, 30, true}, {3, 31, false}, {4, 60, true},
                          {4, 45, false}, {5, 7, true}};
    for (const Case& c : cases)
        EXPECT_EQ(rules::shownAtLevel(c.dts, c.level), c.shown) << c.level << " " << c.dts;
}

// The clock of an engine, driven by the moments its commands were given.
TEST(EngineRulesTest, PlayClockFollowsTheMomentsOfTheCommands) {
    rules::PlayClock clock;
    EXPECT_FALSE(clock.started());
    // The first picture starts play: due at the moment it is shown.
    clock.setPosition(1000, 0);
    EXPECT_EQ(clock.positionAt(1000), 0);
    EXPECT_EQ(clock.positionAt(4000), 3000);
    // A pause holds the position of its moment, however late it is carried
    // out; the resume goes on from it as from its own moment.
    clock.pause(2000);
    EXPECT_EQ(clock.positionAt(9000), 1000);
    clock.resume(5000);
    EXPECT_EQ(clock.positionAt(5500), 1500);
    // A seek: the target is due a settling time after the seek was given, and
    // holds until then.
    clock.seek(6000, 30000, 50);
    EXPECT_EQ(clock.positionAt(6000), 30000);
    EXPECT_EQ(clock.positionAt(8050), 32000);
    // A seek while paused holds the target; the resume given with it keeps
    // the settling time.
    clock.pause(9000);
    clock.seek(9100, 5000, 50);
    EXPECT_EQ(clock.positionAt(20000), 5000);
    clock.resume(9100);
    EXPECT_EQ(clock.positionAt(9150), 5000);
    EXPECT_EQ(clock.positionAt(9250), 5100);
    clock.pause(20000);
    clock.resume(30000);
    EXPECT_EQ(clock.positionAt(30100), 5100 + 10750 + 100);
    // A paused seek that lands (on a picture a little after its target)
    // before the resume given with it was read: the resume still counts from
    // when the seek wanted its target due, not from the landing.
    clock.pause(40000);
    clock.seek(40000, 3000, 50);
    clock.holdLanding(3033);
    EXPECT_EQ(clock.positionAt(40200), 3033);
    clock.resume(40000);
    EXPECT_EQ(clock.positionAt(40050), 3033);
    EXPECT_EQ(clock.positionAt(40150), 3133);
    // The tick counter wraps at 2^32: positions go on across it.
    rules::PlayClock wrapping;
    wrapping.setPosition(0xFFFFFF00u, 100);
    EXPECT_EQ(wrapping.positionAt(0x100u), 100 + 0x200);
}

// Before the first picture: a pause holds it, and the resume that follows
// makes it due at the resume's moment in both engines, however late either
// one has it ready. A pause given before the first picture was shown, read
// after it, holds the first picture too.
TEST(EngineRulesTest, PlayClockStartsBothEnginesAtOneMoment) {
    rules::PlayClock early, late;
    early.pause(100);
    EXPECT_TRUE(early.beforeStart(100));
    early.resume(500);
    EXPECT_FALSE(early.started());
    EXPECT_EQ(early.startMoment(520), 500u);
    early.setPosition(early.startMoment(520), 0);
    EXPECT_EQ(early.positionAt(620), 120);

    late.setPosition(300, 0);  // showed its first picture before it read the pause
    EXPECT_TRUE(late.beforeStart(100));
    late.pause(100);
    EXPECT_EQ(late.positionAt(450), 0);
    late.resume(500);
    EXPECT_EQ(late.positionAt(620), 120);
}

// Fast play: the moments go by as many times as fast from the moment of the
// change; hidden, the clock holds until "show", from whose moment play goes on.
TEST(EngineRulesTest, PlayClockRatesAndAHiddenWindow) {
    rules::PlayClock clock;
    clock.setPosition(1000, 0);
    clock.setRate(2000, 2);
    EXPECT_EQ(clock.positionAt(2500), 2000);
    clock.setRate(3000, 4);
    EXPECT_EQ(clock.positionAt(3100), 3400);
    clock.setRate(4000, 1);
    EXPECT_EQ(clock.positionAt(4100), 7100);
    // A rate changed while a seek settles counts from the target's moment.
    clock.seek(5000, 20000, 50);
    clock.setRate(5010, 2);
    EXPECT_EQ(clock.positionAt(5150), 20200);

    rules::PlayClock hidden;
    hidden.setPosition(0, 0);
    hidden.hide(1000);
    EXPECT_EQ(hidden.positionAt(5000), 1000);
    hidden.show(6000);
    EXPECT_EQ(hidden.positionAt(6500), 1500);
    // A pause and resume while hidden keep the hold; a seek ends it (play is
    // set anew for both engines, shown or not).
    hidden.hide(7000);
    hidden.pause(7100);
    hidden.resume(7200);
    EXPECT_EQ(hidden.positionAt(9000), 2000);
    hidden.seek(9000, 4000, 50);
    EXPECT_FALSE(hidden.hidden());
    EXPECT_EQ(hidden.positionAt(9150), 4100);
    hidden.show(9500);
    EXPECT_EQ(hidden.positionAt(9550), 4500);
}

TEST(EngineRulesTest, TheNewestPictureDueIsShownAndTheOlderPassedOver) {
    const int64_t due[] = {2999, 3033, 3066, 3099};
    struct Case {
        int64_t position;
        int shown;
        int wait;
    };
    const Case cases[] = {
        {2990, -1, 9},  // none due yet: wait until the first is
        {2999, 0, 33},  // the next is 34 ms away: at most a frame's wait
        {3040, 1, 26},
        {3070, 2, 29},                  // a late engine passes over the older ones
        {5000, 3, rules::kIdleWaitMs},  // nothing waits after the one shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        const int shown = rules::pictureToShow(due, 4, c.position);
        EXPECT_EQ(shown, c.shown);
        const bool next = shown + 1 < 4;
        EXPECT_EQ(rules::waitForNext(next, next ? due[shown + 1] : 0, c.position), c.wait);
    }
    EXPECT_EQ(rules::pictureToShow(due, 0, 5000), -1);
    // Twice as fast, the next picture comes in half the time.
    EXPECT_EQ(rules::waitForNext(true, 3066, 3000, 2), 33);
    EXPECT_EQ(rules::waitForNext(true, 3040, 3000, 4), 10);

    // At decoding: a picture whose successor has been due for a while is never
    // shown (a command read late may still want it a little longer).
    EXPECT_FALSE(rules::passedOver(90, 3033 + rules::kLateCommandMs - 1));  // 91 is due at 3033
    EXPECT_TRUE(rules::passedOver(90, 3033 + rules::kLateCommandMs));
    // At twice the speed the successor is 92.
    EXPECT_FALSE(rules::passedOver(90, 3033 + rules::kLateCommandMs, 2));
    EXPECT_TRUE(rules::passedOver(90, 3066 + rules::kLateCommandMs, 2));
}

// The picture a held position shows is known once the one after it is kept
// with nothing left out between them; otherwise it is waited for, or decoded
// anew.
TEST(EngineRulesTest, ThePictureOfAHeldPositionIsKnownOnlyWithItsSuccessor) {
    using rules::HeldPicture;
    const rules::KeptPicture steady[] = {
        {3699, false, false}, {3733, true, false}, {3766, true, false}};
    const rules::KeptPicture passedOver[] = {{3699, false, false}, {3766, false, false}};
    const rules::KeptPicture ending[] = {{3699, false, false}, {3733, true, true}};
    struct Case {
        const char* name;
        const rules::KeptPicture* kept;
        size_t count;
        int64_t held;
        HeldPicture expected;
    };
    const Case cases[] = {
        {"its successor follows", steady, 3, 3710, HeldPicture::Known},
        {"held at its very moment (a step)", passedOver, 2, 3699, HeldPicture::Known},
        {"the newest kept may have a successor", steady, 3, 3800, HeldPicture::Waiting},
        {"before every picture kept", steady, 3, 3600, HeldPicture::Missing},
        {"one was left out after it", passedOver, 2, 3740, HeldPicture::Missing},
        {"the end of the recording", ending, 2, 9000, HeldPicture::Known},
        {"nothing kept", steady, 0, 3710, HeldPicture::Waiting},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rules::heldPicture(c.kept, c.count, c.held), c.expected) << c.name;
}

TEST(EngineRulesTest, ACommandCountsFromWhenItWasSent) {
    // The viewer's send time, when it lies before the arrival within reason.
    EXPECT_EQ(rules::commandMoment(5000, true, 3000), 3000u);
    EXPECT_EQ(rules::commandMoment(5000, true, 5000), 5000u);
    EXPECT_EQ(rules::commandMoment(5000, false, 3000), 5000u);
    // The arrival is known to a millisecond or two: a little after it is the
    // same moment; well after it, no.
    EXPECT_EQ(rules::commandMoment(5000, true, 5002), 5002u);
    EXPECT_EQ(rules::commandMoment(5000, true, 5100), 5000u);
    EXPECT_EQ(rules::commandMoment(50000, true, 30000), 50000u);             // long before: no
    EXPECT_EQ(rules::commandMoment(0x10u, true, 0xFFFFFFF0u), 0xFFFFFFF0u);  // across the wrap
}

TEST(EngineRulesTest, EpochsNumberTheSameCommandsAlikeAcrossTheWrap) {
    EXPECT_EQ(rules::nextEpoch(100, 500), 500u);
    // Commands of one millisecond, or given before the epoch: one after it.
    EXPECT_EQ(rules::nextEpoch(500, 500), 501u);
    EXPECT_EQ(rules::nextEpoch(501, 500), 502u);
    EXPECT_EQ(rules::nextEpoch(0xFFFFFFF0u, 5), 5u);
    EXPECT_TRUE(rules::epochAfter(5, 0xFFFFFFF0u));
    for (int64_t value :
         {rules::kNoReach, rules::kEndReach, int64_t{0}, int64_t{-1}, int64_t{61234}}) {
        const uint64_t word = rules::packEpoch(0xDEADBEEFu, value);
        EXPECT_EQ(rules::epochOf(word), 0xDEADBEEFu);
        EXPECT_EQ(rules::valueOf(word), value);
    }
    // The furthest position a picture shows: until the next of its level.
    EXPECT_EQ(rules::reachAfter(30, 0), 1032);
    EXPECT_EQ(rules::reachAfter(28, 1), 998);
}

TEST(EngineRulesTest, APartnerIsWaitedForOnlyWhileItCanCatchUp) {
    rules::PartnerView present;
    present.present = present.fresh = true;
    present.epoch = 1000;
    present.reach = 5000;
    struct Case {
        const char* what;
        rules::PartnerView partner;
        uint32_t now;  // the epoch began at 1000
        int64_t limit;
    };
    auto with = [&](auto change) {
        rules::PartnerView view = present;
        change(view);
        return view;
    };
    const std::vector<Case> cases = {
        {"in step: as far as it can show", present, 1100, 5000},
        {"gone", with([](auto& v) { v.present = false; }), 1100, rules::kNoLimit},
        {"hidden", with([](auto& v) { v.hidden = true; }), 1100, rules::kNoLimit},
        {"still reading the command", with([](auto& v) { v.epoch = 990; }), 1100, rules::kNoReach},
        {"never reading it", with([](auto& v) { v.epoch = 990; }),
         1000 + rules::kPartnerEpochWaitMs, rules::kNoLimit},
        {"a command ahead of this one", with([](auto& v) { v.epoch = 1200; }), 1100,
         rules::kNoLimit},
        {"landing", with([](auto& v) { v.reach = rules::kNoReach; }), 1100, rules::kNoReach},
        {"a picture on show: one more", with([](auto& v) { v.shown = 4000; }), 1100, 4040},
        {"pictures further apart: its next one", with([](auto& v) {
             v.shown = 4000;
             v.next = 4100;
         }),
         1100, 4100},
        {"at its end", with([](auto& v) {
             v.shown = 4000;
             v.ended = true;
         }),
         1100, rules::kNoLimit},
    };
    for (const Case& c : cases) {
        rules::PartnerWait wait;
        EXPECT_EQ(wait.limit(c.partner, 1000, 1000, c.now, 4000, 3000), c.limit) << c.what;
    }

    // At four times the speed the next picture is four time stamps on.
    rules::PartnerWait fast;
    EXPECT_EQ(fast.limit(with([](auto& v) { v.shown = 4000; }), 1000, 1000, 1100, 4000, 3000, 2),
              4140);

    // Stopped or hidden for a while: left behind until it has caught up, or
    // until play is set anew, also across epochs that do not (a "show").
    for (const bool hidden : {false, true}) {
        rules::PartnerWait wait;
        EXPECT_EQ(wait.limit(with([&](auto& v) {
                                 v.fresh = hidden;
                                 v.hidden = hidden;
                             }),
                             1000, 1000, 4000, 4000, 3000),
                  rules::kNoLimit);
        EXPECT_TRUE(wait.leftBehind());
        // Back, and yet to read the command this engine has gone on by: not
        // waited for (that would take this engine's clock back to it).
        EXPECT_EQ(wait.limit(with([](auto& v) { v.epoch = 990; }), 1000, 1000, 4050, 4050, 3000),
                  rules::kNoLimit);
        EXPECT_EQ(wait.limit(with([](auto& v) {
                                 v.reach = 3000;
                                 v.epoch = 1500;
                             }),
                             1500, 1500, 4100, 4100, 3000),
                  rules::kNoLimit);
        // Decoded past this engine's position is not caught up: what it
        // shows is still far behind.
        EXPECT_EQ(wait.limit(with([](auto& v) {
                                 v.reach = 4200;
                                 v.shown = 3000;
                                 v.epoch = 1500;
                             }),
                             1500, 1500, 4150, 4150, 3000),
                  rules::kNoLimit);
        EXPECT_TRUE(wait.leftBehind());
        EXPECT_EQ(wait.limit(with([](auto& v) {
                                 v.reach = 4200;
                                 v.shown = 4120;
                                 v.epoch = 1500;
                             }),
                             1500, 1500, 4150, 4150, 3000),
                  4160);
        EXPECT_FALSE(wait.leftBehind());
        wait.limit(with([&](auto& v) { v.fresh = false; }), 1500, 1500, 4200, 4200, 3000);
        // A seek: waited for again while it lands.
        EXPECT_EQ(wait.limit(with([](auto& v) {
                                 v.epoch = 5000;
                                 v.reach = rules::kNoReach;
                             }),
                             5000, 5000, 5010, 9000, 9000),
                  rules::kNoReach);
    }
}

TEST(EngineRulesTest, ThePairsClockStandsStillUntilThePartnerCanShow) {
    // A seek to 10 s given at 1000, due 50 ms later.
    rules::PlayClock clock;
    clock.seek(1000, 10000, 50);
    // Before its moment nothing needs holding; the partner still landing
    // keeps the target itself from being shown.
    EXPECT_EQ(rules::holdNeeded(clock, 1020, rules::kNoReach), 0u);
    EXPECT_EQ(rules::pairPosition(clock, 1020, rules::kNoReach), rules::kNoReach);
    // Past its moment the clock is held at it for as long as the partner lands.
    EXPECT_EQ(rules::holdNeeded(clock, 1400, rules::kNoReach), 350u);
    clock.delay(350);
    EXPECT_EQ(rules::pairPosition(clock, 1400, rules::kNoReach), rules::kNoReach);
    EXPECT_EQ(clock.positionAt(1400), 10000);
    // Landed: both go on from the target at one moment, without a jump.
    EXPECT_EQ(rules::holdNeeded(clock, 1400, 10032), 0u);
    EXPECT_EQ(rules::pairPosition(clock, 1400, 10032), 10000);
    EXPECT_EQ(rules::pairPosition(clock, 1420, 10032), 10020);
    // A partner that falls behind holds the clock where it can show.
    EXPECT_EQ(rules::holdNeeded(clock, 1500, 10032), 68u);
    clock.delay(68);
    EXPECT_EQ(clock.positionAt(1500), 10032);
    // At x4 the moments go four times as fast: a quarter of the ticks.
    clock.setRate(1500, 4);
    EXPECT_EQ(rules::holdNeeded(clock, 1600, 10200), 58u);
    // No partner to wait for, or paused: nothing held.
    EXPECT_EQ(rules::holdNeeded(clock, 1600, rules::kNoLimit), 0u);
    clock.pause(1600);
    EXPECT_EQ(rules::holdNeeded(clock, 1700, 0), 0u);
    EXPECT_EQ(rules::pairPosition(clock, 1700, 0), clock.positionAt(1700));

    // At x2 a hold of whole ticks cannot always land on the limit: the clock
    // is left at it or less than a tick past it, never before it, so the
    // picture due at the limit comes (each engine of a pair may be held at
    // the other's next picture).
    rules::PlayClock twice;
    twice.seek(1000, 4265, 0);
    twice.setRate(1000, 2);
    for (const uint32_t now : {1001u, 1010u, 1011u}) {
        twice.delay(rules::holdNeeded(twice, now, 4266));
        EXPECT_GE(twice.positionAt(now), 4266) << now;
        EXPECT_LT(twice.positionAt(now), 4266 + 2) << now;
        EXPECT_EQ(rules::pairPosition(twice, now, 4266), 4266) << now;
    }
}

TEST(EngineRulesTest, AClockStartedWhileHiddenStartsAtShow) {
    rules::PlayClock clock;
    clock.pause(100);
    clock.hide(150);
    clock.resume(200);
    clock.show(3000);
    EXPECT_EQ(clock.startMoment(3005), 3000u);
    clock.setPosition(clock.startMoment(3005), 0);
    EXPECT_EQ(clock.positionAt(3100), 100);
}

TEST(EngineRulesTest, SampleScalingSaturates) {
    struct Case {
        int16_t in;
        float gain;
        int16_t out;
    };
    const Case cases[] = {
        {20000, 1.55741f, 31148}, {32767, 1.0f, 32767},       {-32768, 1.0f, -32768},
        {30000, 1.55741f, 32767}, {-30000, 1.55741f, -32768}, {1000, 0.0f, 0},
        {-3, 0.5f, -1},  // truncated toward zero
    };
    for (const auto& c : cases) EXPECT_EQ(rules::scaleSample(c.in, c.gain), c.out) << c.in;
}

TEST(EngineCommandTest, WholeTextAndSubstringCommands) {
    using K = EngineCommand::Kind;
    struct Case {
        const char* text;
        K kind;
    };
    const Case cases[] = {
        {"speedUp", K::SpeedUp},
        {"speedDown", K::SpeedDown},
        {"pause", K::Pause},
        {"pause ", K::None},
        {"Pause", K::None},
        {"playnormal", K::PlayNormal},
        {"preOneFrame", K::PreOneFrame},
        {"oneFrame", K::OneFrame},
        {"hide", K::Hide},
        {"show", K::Show},
        {"mute", K::Mute},
        {"mute ", K::None},
        {"", K::None},
        {"\x01\xff\x00pause", K::None},
        {"nothing", K::None},
    };
    for (const auto& c : cases) EXPECT_EQ(EngineCommand::parse(c.text).kind, c.kind) << c.text;
}

TEST(EngineCommandTest, TheSendMomentAfterTheText) {
    using namespace std::string_literals;
    struct Case {
        std::string datagram;
        EngineCommand::Kind kind;
        bool stamped;
        unsigned int tick;
    };
    using K = EngineCommand::Kind;
    const Case cases[] = {
        {"pause\0"
         "123456"s,
         K::Pause, true, 123456},
        {"seek 3000\0"
         "4294967295"s,
         K::Seek, true, 4294967295u},
        {"pause"s, K::Pause, false, 0},
        {"pause\0"s, K::Pause, false, 0},
        {"pause\0"
         "4294967296"s,
         K::Pause, false, 0},  // beyond 32 bits
        {"pause\0"
         "12x"s,
         K::Pause, false, 0},
        {"pause\0"
         "-5"s,
         K::Pause, false, 0},
        {"\0"
         "123"s,
         K::None, true, 123},
    };
    for (const Case& c : cases) {
        const EngineCommand cmd = EngineCommand::parse(c.datagram);
        EXPECT_EQ(cmd.kind, c.kind) << c.datagram;
        EXPECT_EQ(cmd.stamped, c.stamped) << c.datagram;
        if (c.stamped) {
            EXPECT_EQ(cmd.sentTick, c.tick) << c.datagram;
        }
    }
}

TEST(EngineCommandTest, NumbersAndUnreadableValues) {
    using K = EngineCommand::Kind;
    auto seek = EngineCommand::parse("seek 3000");
    EXPECT_EQ(seek.kind, K::Seek);
    EXPECT_EQ(seek.seekUs, 3000000);
    auto seekBare = EngineCommand::parse("seek");
    EXPECT_EQ(seekBare.kind, K::Seek);
    EXPECT_EQ(seekBare.seekUs, 0);
    EXPECT_EQ(EngineCommand::parse("seek 2147483").seekUs, 2147483000LL);
    EXPECT_EQ(EngineCommand::parse("seek 2147484").kind, K::None);

    auto b = EngineCommand::parse("brightness 70");
    EXPECT_EQ(b.kind, K::Brightness);
    EXPECT_EQ(b.value, 70);
    EXPECT_EQ(EngineCommand::parse("contrast -5").value, -5);
    EXPECT_EQ(EngineCommand::parse("volume 100").value, 100);
    // A value that cannot be read changes nothing.
    for (const char* text : {"brightness", "contrast x", "volume", "move 1 2 3", "move"})
        EXPECT_EQ(EngineCommand::parse(text).kind, K::None) << text;

    // Numbers beyond an int are read as the nearest int, never overflowed.
    EXPECT_EQ(EngineCommand::parse("brightness 99999999999999999999").value, 2147483647);
    EXPECT_EQ(EngineCommand::parse("contrast -99999999999999999999").value, -2147483647 - 1);
    const auto huge = EngineCommand::parse("move 1 2 99999999999 -99999999999");
    EXPECT_EQ(huge.kind, K::Move);
    EXPECT_EQ(huge.width, 2147483647);
    EXPECT_EQ(huge.height, -2147483647 - 1);

    auto m = EngineCommand::parse("move 100 50 0 0");
    EXPECT_EQ(m.kind, K::Move);
    EXPECT_EQ(m.x, 100);
    EXPECT_EQ(m.y, 50);
    EXPECT_EQ(m.width, 0);
}

// Words other than the whole-text ones are searched in a fixed order, and the
// first one found decides even when its values cannot be read.
TEST(EngineCommandTest, TheFirstWordFoundDecides) {
    using K = EngineCommand::Kind;
    struct Case {
        const char* text;
        K kind;
        long long seekUs;
        int value;
    };
    const Case cases[] = {
        {"xseek 5", K::Seek, 0, 0},          // found anywhere; the number only at the start
        {"contrast seek 5", K::Seek, 0, 0},  // seek is looked for before contrast
        {"seek 7 brightness 9", K::Seek, 7000, 0},
        {"brightness 9 contrast 3", K::Brightness, 0, 9},
        {"set brightness 5", K::None, 0, 0},      // found, but its number is not after it
        {"volume move 1 2 3 4", K::None, 0, 0},   // volume comes before move and fails
        {"move 1 2 3 4 capture", K::None, 0, 0},  // capture before move, without a path
        {"volume 3 mute", K::Volume, 0, 3},       // mute only as the whole text
        {"pause volume 4", K::None, 0, 0},        // pause only as the whole text
    };
    for (const Case& c : cases) {
        const EngineCommand cmd = EngineCommand::parse(c.text);
        EXPECT_EQ(cmd.kind, c.kind) << c.text;
        EXPECT_EQ(cmd.seekUs, c.seekUs) << c.text;
        EXPECT_EQ(cmd.value, c.value) << c.text;
    }
    const EngineCommand inside = EngineCommand::parse("x capture \"/tmp/a.png\"");
    EXPECT_EQ(inside.kind, K::Capture);
    EXPECT_EQ(inside.path, "/tmp/a.png");
}

TEST(EngineCommandTest, CapturePaths) {
    using K = EngineCommand::Kind;
    auto c = EngineCommand::parse("capture \"/home/u/My Pictures/2024_01_01_ch0.jpeg\"");
    EXPECT_EQ(c.kind, K::Capture);
    EXPECT_EQ(c.path, "/home/u/My Pictures/2024_01_01_ch0.jpeg");
    // A path holding another command's word is still a capture.
    auto s = EngineCommand::parse("capture \"/tmp/seek contrast/a_ch1.jpeg\"");
    EXPECT_EQ(s.kind, K::Capture);
    EXPECT_EQ(s.path, "/tmp/seek contrast/a_ch1.jpeg");
    // No closing quote, or too long a path: ignored rather than cut.
    EXPECT_EQ(EngineCommand::parse("capture \"/tmp/a.jpeg").kind, K::None);
    const std::string longest = "/" + std::string(126, 'a');
    EXPECT_EQ(EngineCommand::parse("capture \"" + longest + "\"").kind, K::Capture);
    EXPECT_EQ(EngineCommand::parse("capture \"" + longest + "b\"").kind, K::None);
    // Characters, not bytes, are counted.
    std::string korean = "/";
    for (int i = 0; i < 40; ++i) korean += "\xEC\x82\xAC";  // 3 bytes, one character
    EXPECT_EQ(EngineCommand::parse("capture \"" + korean + "\"").kind, K::Capture);
}

}  // namespace
