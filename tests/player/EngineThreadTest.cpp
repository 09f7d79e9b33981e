// The engine object with its window and worker threads running in this
// process (on SDL's offscreen driver), for timings that a test must hold
// still: a start whose first picture comes late, and commands that an engine
// reads long after they were sent.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "EngineInProcess.h"
#include "EngineMutexes.h"
#include "FixtureWriter.h"
#include "KV_Dialog.h"
#include "TestDir.h"
#include "platform/Tick.h"

namespace {

bool waitUntil(const std::function<bool()>& done, int ms) {
    const uint32_t start = platform::tickCount();
    while (!done()) {
        if (platform::tickCount() - start > static_cast<uint32_t>(ms)) return false;
        platform::sleepMs(2);
    }
    return true;
}

class EngineThreadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir = new TestDir;
        fixture::RecordingOptions o;
        o.path = dir->file("rear.avi");  // a sub engine: it reports no positions
        o.width = 320;
        o.height = 180;
        o.frames = 450;
        ASSERT_TRUE(fixture::writeRecording(o));
        clip = o.path;
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }

    // Runs the engine's window loop on this thread while `work` runs on
    // another; the loop ends when the work is done.
    void runWhile(KV_Dialog& e, const std::function<void()>& work) {
        std::thread worker([&] {
            work();
            e.onMessage(platform::WindowMessage::EndOfPlay);
        });
        e.Run();
        worker.join();
    }

    // The positions the engine reported (as it would to the viewer), each with
    // the tick at which it was seen, until `ms` have passed.
    struct Seen {
        uint32_t tick;
        int64_t dts;
    };
    static std::vector<Seen> follow(KV_Dialog& e, int ms) {
        std::vector<Seen> seen;
        const uint32_t start = platform::tickCount();
        int64_t last = -1;
        while (platform::tickCount() - start < static_cast<uint32_t>(ms)) {
            const int64_t dts = e.currentDts();
            if (dts != last) seen.push_back({platform::tickCount(), dts});
            last = dts;
            platform::sleepMs(1);
        }
        return seen;
    }

    static TestDir* dir;
    static std::string clip;
};

TestDir* EngineThreadTest::dir = nullptr;
std::string EngineThreadTest::clip;

TEST_F(EngineThreadTest, PlayStartsAtTheFirstPictureShownHoweverLateItComes) {
    auto e = openEngine(clip);
    ASSERT_TRUE(e->mediaOpened());
    // The decode lock is held up meanwhile (a busy machine): the first
    // picture comes well after the display has started. A lock is let go by
    // the thread that took it.
    std::atomic<bool> held{false}, created{false};
    std::thread otherEngine([&] {
        std::lock_guard<std::mutex> decodeLock(engineMutexes().decode);
        held = true;
        waitUntil([&] { return created.load(); }, 10000);
        platform::sleepMs(600);
    });
    waitUntil([&] { return held.load(); }, 10000);
    const bool made = e->Create(0);
    created = true;
    if (!made) otherEngine.join();
    ASSERT_TRUE(made);
    std::vector<Seen> seen;
    runWhile(*e, [&] {
        otherEngine.join();
        ASSERT_TRUE(waitUntil([&] { return e->currentDts() >= 0; }, 10000));
        seen = follow(*e, 1500);
    });
    ASSERT_FALSE(seen.empty());
    // No faster than the recording's own pace: about 30 pictures in the first
    // second after the first one, not a burst to catch up with a clock that
    // ran before there was anything to show.
    const uint32_t first = seen.front().tick;
    int64_t reached = 0;
    for (const Seen& s : seen)
        if (s.tick - first <= 1000) reached = s.dts;
    EXPECT_LE(reached - seen.front().dts, 32);
    e->Destroy(false);
}

TEST_F(EngineThreadTest, ASeekReadLateGoesOnFromTheMomentItWasSent) {
    auto e = openEngine(clip);
    ASSERT_TRUE(e->mediaOpened());
    ASSERT_TRUE(e->Create(0));
    std::vector<Seen> seen;
    runWhile(*e, [&] {
        ASSERT_TRUE(waitUntil([&] { return e->currentDts() >= 5; }, 10000));
        // The engine was held up: the seek was sent 1.5 s ago. The other
        // engine has been showing its pictures from the target since then.
        e->ExecuteCommand("seek 3000", platform::tickCount() - 1500);
        seen = follow(*e, 1500);
    });
    e->Destroy(false);
    ASSERT_FALSE(seen.empty());
    // Frame 90 was due 1.5 s ago (plus a short settling time): within a second
    // the engine shows what is due now, about frame 135, passing over the
    // pictures it is late for.
    const uint32_t start = seen.front().tick;
    int64_t atOneSecond = -1;
    for (const Seen& s : seen)
        if (s.tick - start <= 1000) atOneSecond = s.dts;
    EXPECT_GE(atOneSecond, 90 + 45 + 25) << "still behind the other engine";
    EXPECT_LE(atOneSecond, 90 + 45 + 35);
}

// The window's normal rectangle is changed by "move" on the command thread
// and read by a double click on the window's thread, which leaves full
// screen for it; here both come at once, again and again. Once they are
// over, the window stands at the rectangle of the last move.
TEST_F(EngineThreadTest, MovesWhileFullScreenIsToggledEndAtTheLastMovesRectangle) {
    auto e = openEngine(clip);
    ASSERT_TRUE(e->mediaOpened());
    ASSERT_TRUE(e->Create(0));
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 1000 && !window; ++id) {
        SDL_Window* w = SDL_GetWindowFromID(id);
        if (w && std::string(SDL_GetWindowTitle(w)) == "KV_MediaPlayer") window = w;
    }
    ASSERT_NE(window, nullptr);
    auto doubleClicks = [&](int count) {
        for (int i = 0; i < count; ++i) {
            SDL_Event click{};
            click.type = SDL_MOUSEBUTTONDOWN;
            click.button.windowID = SDL_GetWindowID(window);
            click.button.button = SDL_BUTTON_LEFT;
            click.button.clicks = 2;
            SDL_PushEvent(&click);
            platform::sleepMs(3);
        }
    };
    // Once none waits any more, the last one taken is handled before the
    // loop can end.
    auto clicksTaken = [] {
        return waitUntil(
            [] {
                return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEBUTTONDOWN,
                                      SDL_MOUSEBUTTONDOWN) == 0;
            },
            10000);
    };
    runWhile(*e, [&] {
        // An even count: full screen is left as often as it is entered.
        std::thread clicks(doubleClicks, 40);
        for (int i = 0; i < 60; ++i)
            e->ExecuteCommand("move " + std::to_string(10 + i) + " 20 " +
                              std::to_string(200 + 2 * i) + " 120");
        clicks.join();
        clicksTaken();
        e->ExecuteCommand("move 69 20 318 120");
        doubleClicks(2);
        clicksTaken();
    });
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    e->Destroy(false);
    EXPECT_EQ(x, 69);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(w, 318);
    EXPECT_EQ(h, 120);
}

TEST_F(EngineThreadTest, APauseReadLateHoldsThePictureOfItsMoment) {
    auto e = openEngine(clip);
    ASSERT_TRUE(e->mediaOpened());
    ASSERT_TRUE(e->Create(0));
    int64_t atMoment = -1, firstAtMoment = -1, shownBefore = -1, held = -1;
    runWhile(*e, [&] {
        ASSERT_TRUE(waitUntil([&] { return e->currentDts() >= 20; }, 10000));
        // The picture of the moment lies between the ones shown just before
        // and just after it is taken (a slow machine may move on in between).
        const int64_t justBefore = e->currentDts();
        const uint32_t moment = platform::tickCount();
        atMoment = e->currentDts();
        firstAtMoment = justBefore;
        // Read only once later pictures were shown (held up, as the other
        // engine was not): it holds the picture of its moment all the same.
        ASSERT_TRUE(waitUntil([&] { return e->currentDts() >= atMoment + 2; }, 10000));
        shownBefore = e->currentDts();
        e->ExecuteCommand(protocol::command::kPause, moment);
        platform::sleepMs(300);
        held = e->currentDts();
    });
    e->Destroy(false);
    EXPECT_GE(held, firstAtMoment) << "shown before the pause: " << shownBefore;
    EXPECT_LE(held, atMoment + 1) << "shown before the pause: " << shownBefore;
}

// Each seek throws away what was decoded ahead: right after a landing the
// engine decodes only a few pictures ahead of the clock, and as play goes on
// it widens that again to what steady play keeps.
TEST_F(EngineThreadTest, FewPicturesAreDecodedAheadRightAfterALandingAndMoreAsPlayGoesOn) {
    auto e = openEngine(clip);
    ASSERT_TRUE(e->mediaOpened());
    ASSERT_TRUE(e->Create(0));
    size_t steady = 0, afterLanding = 0;
    bool widened = false;
    runWhile(*e, [&] {
        ASSERT_TRUE(waitUntil([&] { return e->currentDts() >= 10; }, 10000));
        ASSERT_TRUE(waitUntil(
            [&] {
                steady = std::max(steady, e->pictureQueue().size());
                return steady >= 7;
            },
            10000))
            << "steady play keeps only " << steady << " pictures ahead";
        // Frame 150, from when it shows until the fifth picture after it.
        e->ExecuteCommand("seek 5000", platform::tickCount());
        const auto landed = [&](int64_t from) {
            const int64_t dts = e->currentDts();
            return dts >= from && dts < 200;
        };
        ASSERT_TRUE(waitUntil([&] { return landed(150); }, 10000));
        waitUntil(
            [&] {
                afterLanding = std::max(afterLanding, e->pictureQueue().size());
                return landed(155);
            },
            10000);
        widened = waitUntil([&] { return e->pictureQueue().size() >= 7; }, 10000);
    });
    e->Destroy(false);
    EXPECT_LE(afterLanding, 4u) << "in steady play " << steady;
    EXPECT_TRUE(widened);
}

}  // namespace
