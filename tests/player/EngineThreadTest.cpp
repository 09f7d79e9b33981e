// The engine object with its window and worker threads running in this
// process (on SDL's offscreen driver), for orderings that a test must hold
// still: here, which path of the display meets the first picture of a seek.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

#include "FixtureWriter.h"
#include "KV_Dialog.h"
#include "TestDir.h"
#include "platform/Tick.h"

namespace {

bool waitUntil(const std::function<bool()>& done, int ms) {
    const uint32_t start = platform::tickCount();
    while (!done()) {
        if (platform::tickCount() - start > static_cast<uint32_t>(ms)) return false;
        platform::sleepMs(5);
    }
    return true;
}

TEST(EngineThreadTest, TheSeekAnchorIsSetOnceWhicheverPathMeetsTheFirstPicture) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TestDir dir;
    fixture::RecordingOptions o;
    o.path = dir.file("rear.avi");  // a sub engine: it reports no positions
    o.width = 320;
    o.height = 180;
    o.frames = 150;
    ASSERT_TRUE(fixture::writeRecording(o));

    EngineCommandLine c;
    c.mediaPath = o.path;
    c.windowWidth = 320;
    c.windowHeight = 180;
    KV_Dialog e(c);
    ASSERT_TRUE(e.mediaOpened());
    // This thread is the window's; its loop is not run yet, so the seek's
    // "finished" message waits for it while the display goes on.
    ASSERT_TRUE(e.Create(0));
    ASSERT_TRUE(waitUntil([&] { return e.videoQueueSize() >= 5; }, 10000));

    const uint32_t before = e.startTick();
    const uint32_t issued = platform::tickCount();
    e.ExecuteCommand("seek 3000");
    // The display meets the first picture on its own and anchors the clock:
    // picture 90 is due a settling time after the command came in.
    ASSERT_TRUE(waitUntil([&] { return e.startTick() != before; }, 5000));
    const uint32_t anchored = e.startTick();
    const int32_t offset = static_cast<int32_t>(anchored - (issued - 3000u));
    EXPECT_GE(offset, 0);
    EXPECT_LE(offset, static_cast<int32_t>(KV_Dialog::kSeekSettleMs) + 100);

    // Paused, so that the picture stays queued for the message's path too;
    // then the message arrives, well after the picture was met.
    e.ExecuteCommand("pause");
    platform::sleepMs(300);
    std::thread quitter([&] {
        platform::sleepMs(500);
        e.onMessage(platform::WindowMessage::EndOfPlay);
    });
    e.Run();
    quitter.join();
    EXPECT_EQ(e.startTick(), anchored) << "the late message moved the clock again";
    e.Destroy(false);
}

}  // namespace
