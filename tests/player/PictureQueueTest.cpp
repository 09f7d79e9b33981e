// The picture queue's own operations, on records made by hand: the pictures
// the paint took and those still queued meet in every one of them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "PictureQueue.h"

namespace {

int64_t due(int32_t dts) { return rules::dueMsForDts(dts); }

FFMPEG_VIDEO_DATA picture(int32_t dts, bool follows = true) {
    FFMPEG_VIDEO_DATA record;
    record.dts = record.index = dts;
    record.width = record.height = 2;
    record.size = 6;
    record.data.reset(new uint8_t[6]());
    record.follows = follows;
    return record;
}

struct Contents {
    std::vector<int32_t> queued;  // oldest first
    std::vector<bool> picked;     // of those queued
    std::vector<int32_t> taken;   // oldest first
};

Contents contents(PictureQueue& queue) {
    Contents out;
    PictureQueue::Locked pictures = queue.lock();
    for (size_t i = 0; i < pictures.size(); ++i) {
        out.queued.push_back(pictures.oldest(i).dts);
        out.picked.push_back(pictures.oldest(i).picked);
    }
    for (const FFMPEG_VIDEO_DATA& record : pictures.taken()) out.taken.push_back(record.dts);
    return out;
}

// Pictures 0-5 queued, each following the one before (bar notFollowing);
// 0-3 drawn by the paint (kept as taken) and 4 picked by the display but not
// drawn yet.
void fillDrawnUpTo3(PictureQueue& queue, int32_t notFollowing = -1) {
    PictureQueue::Locked pictures = queue.lock();
    for (int32_t dts = 0; dts <= 5; ++dts)
        pictures.push(picture(dts, dts > 0 && dts != notFollowing));
    for (size_t i = 0; i <= 3; ++i) pictures.oldest(i).picked = true;
    FFMPEG_VIDEO_DATA drawn;
    ASSERT_TRUE(pictures.takePicked(drawn));
    ASSERT_EQ(drawn.dts, 3);
    pictures.oldest(0).picked = true;
}

}  // namespace

// The paint takes the picked pictures, oldest first, up to the first one not
// picked; it keeps only the last few it took.
TEST(PictureQueueTest, ThePaintTakesThePickedPicturesAndKeepsTheLastFew) {
    PictureQueue queue;
    FFMPEG_VIDEO_DATA drawn;
    {
        PictureQueue::Locked pictures = queue.lock();
        for (int32_t dts = 0; dts < 8; ++dts) pictures.push(picture(dts));
        EXPECT_FALSE(pictures.takePicked(drawn)) << "nothing picked";
        for (size_t i = 0; i < 6; ++i) pictures.oldest(i).picked = true;
        pictures.oldest(7).picked = true;  // after one not picked: left for later
        ASSERT_TRUE(pictures.takePicked(drawn));
    }
    EXPECT_EQ(drawn.dts, 5);
    const Contents c = contents(queue);
    EXPECT_EQ(c.queued, (std::vector<int32_t>{6, 7}));
    ASSERT_EQ(rules::kRecentPictures, 4u);
    EXPECT_EQ(c.taken, (std::vector<int32_t>{2, 3, 4, 5}));
    EXPECT_FALSE(queue.lock().takePicked(drawn));
}

// Paused at a moment the paint has drawn past: the pictures of later moments
// come back from those taken, unpicked, and so does the picture of the moment
// held; the picture held is then found among them.
TEST(PictureQueueTest, RewindingBringsTakenPicturesBackAndFindsTheHeldOne) {
    using rules::HeldPicture;
    struct Case {
        const char* name;
        int64_t held;
        Contents expected;
        HeldPicture found;
    };
    const Case cases[] = {
        {"at the picture picked: nothing moves",
         due(4),
         {{4, 5}, {true, false}, {0, 1, 2, 3}},
         HeldPicture::Known},
        {"before the picture picked, after those drawn",
         due(3) + 10,
         {{4, 5}, {false, false}, {0, 1, 2, 3}},
         HeldPicture::Known},
        {"at a picture drawn before the last",
         due(1),
         {{1, 2, 3, 4, 5}, {false, false, false, false, false}, {0}},
         HeldPicture::Known},
        {"between two pictures drawn",
         due(1) + 10,
         {{1, 2, 3, 4, 5}, {false, false, false, false, false}, {0}},
         HeldPicture::Known},
        {"before every picture drawn",
         due(0) - 10,
         {{0, 1, 2, 3, 4, 5}, std::vector<bool>(6, false), {}},
         HeldPicture::Missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureQueue queue;
        fillDrawnUpTo3(queue);
        HeldPicture found;
        {
            PictureQueue::Locked pictures = queue.lock();
            pictures.rewindTo(c.held);
            found = pictures.findHeldPicture(c.held);
        }
        const Contents got = contents(queue);
        EXPECT_EQ(got.queued, c.expected.queued);
        EXPECT_EQ(got.picked, c.expected.picked);
        EXPECT_EQ(got.taken, c.expected.taken);
        EXPECT_EQ(found, c.found);
    }
}

// A seek lands on a kept picture, taken or queued, only when every newer one
// follows the one before it; it then starts the queue, after a gap.
TEST(PictureQueueTest, ASeekLandsOnAKeptPictureOnlyWithNothingLeftOutAfterIt) {
    struct Case {
        const char* name;
        int32_t wanted;
        int32_t notFollowing;  // a picture kept after a gap, or -1
        bool landed;
        std::vector<int32_t> queued;
        std::vector<int32_t> taken;
    };
    const Case cases[] = {
        {"a picture taken", 2, -1, true, {2, 3, 4, 5}, {}},
        {"the newest queued", 5, -1, true, {5}, {}},
        {"the oldest taken", 0, -1, true, {0, 1, 2, 3, 4, 5}, {}},
        {"not kept", 9, -1, false, {4, 5}, {0, 1, 2, 3}},
        {"a gap after it", 2, 4, false, {4, 5}, {0, 1, 2, 3}},
        {"a gap before it", 4, 3, true, {4, 5}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureQueue queue;
        fillDrawnUpTo3(queue, c.notFollowing);
        EXPECT_EQ(queue.lock().landOn(c.wanted), c.landed);
        const Contents got = contents(queue);
        EXPECT_EQ(got.queued, c.queued);
        EXPECT_EQ(got.taken, c.taken);
        if (c.landed) {
            PictureQueue::Locked pictures = queue.lock();
            EXPECT_FALSE(pictures.oldest(0).follows) << "the landing starts after a gap";
            for (size_t i = 0; i < pictures.size(); ++i) EXPECT_FALSE(pictures.oldest(i).picked);
        }
    }
}

// A speed change keeps the pictures its level shows and forgets those taken;
// a kept one follows the one before it only when nothing of the level was
// left out between them.
TEST(PictureQueueTest, ASpeedChangeKeepsThePicturesOfItsLevel) {
    struct Case {
        const char* name;
        int level;
        bool morePictures;
        int32_t notFollowing;  // or -1
        std::vector<int32_t> kept;
        std::vector<bool> follows;
        bool gapAfter;
    };
    const Case cases[] = {
        {"twice as fast", 1, false, -1, {2, 4, 6}, {true, true, true}, false},
        {"one left out before a kept one", 1, false, 3, {2, 4, 6}, {true, false, true}, false},
        {"a kept one after a gap", 1, false, 4, {2, 4, 6}, {true, false, true}, false},
        {"the newest left out", 1, false, 7, {2, 4, 6}, {true, true, true}, true},
        {"a level of more pictures",
         0,
         true,
         -1,
         {1, 2, 3, 4, 5, 6, 7},
         std::vector<bool>(7, false),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureQueue queue;
        std::vector<bool> follows;
        {
            PictureQueue::Locked pictures = queue.lock();
            pictures.push(picture(0, false));
            pictures.oldest(0).picked = true;
            FFMPEG_VIDEO_DATA drawn;
            ASSERT_TRUE(pictures.takePicked(drawn));
            for (int32_t dts = 1; dts <= 7; ++dts)
                pictures.push(picture(dts, dts != c.notFollowing));
            EXPECT_EQ(pictures.keepShownAtLevel(c.level, c.morePictures), c.gapAfter);
            for (size_t i = 0; i < pictures.size(); ++i)
                follows.push_back(pictures.oldest(i).follows);
        }
        const Contents got = contents(queue);
        EXPECT_EQ(got.queued, c.kept);
        EXPECT_EQ(follows, c.follows);
        EXPECT_TRUE(got.taken.empty());
    }
}

// A view holds the queue's lock for as long as it lives.
TEST(PictureQueueTest, AViewHoldsTheLock) {
    PictureQueue queue;
    std::atomic<bool> counted{false};
    std::thread other;
    {
        PictureQueue::Locked pictures = queue.lock();
        pictures.push(picture(0));
        other = std::thread([&] {
            queue.size();
            counted = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_FALSE(counted);
    }
    other.join();
    EXPECT_TRUE(counted);
}
