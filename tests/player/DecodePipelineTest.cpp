// The decoding pipeline of the engine object, driven step by step without a
// window: picture size, queue limit and end markers, speed levels, seeking,
// time-stamp units, sound packets and bad recordings.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "EngineInProcess.h"
#include "EngineMutexes.h"
#include "FixtureWriter.h"
#include "FrameIndexCode.h"
#include "KV_Dialog.h"
#include "TestDir.h"

namespace {

TestDir* dir = nullptr;

std::string makeRecording(const std::string& name, fixture::RecordingOptions o) {
    o.path = dir->file(name);
    std::string error;
    EXPECT_TRUE(fixture::writeRecording(o, &error)) << error;
    return o.path;
}

// Runs decode steps until the queue holds `count` records or the steps stop.
void decodeUntil(KV_Dialog& e, size_t count, int maxSteps = 5000) {
    for (int i = 0; i < maxSteps && e.pictureQueue().size() < count; ++i) e.DecodeOnePacket();
}

// Records as shown (peekPicture): 32-bit pixels, blue, green, red and an
// unused byte.
int paintedIndex(const FFMPEG_VIDEO_DATA& r) {
    return fixture::readFrameIndex(r.data.get(), r.width, r.height,
                                   r.width * KV_Dialog::kShownBytesPerPixel,
                                   fixture::PixelOrder::BGRA32);
}

// A record taken from the queue, turned into shown pixels first.
int takenIndex(const FFMPEG_VIDEO_DATA& r) {
    const int pitch = r.width * KV_Dialog::kShownBytesPerPixel;
    std::vector<uint8_t> shown(static_cast<size_t>(pitch) * r.height);
    PictureConverter converter;
    if (!converter.convert(r.data.get(), r.width, r.height, r.width, r.height, PictureColour{}, 50,
                           50, shown.data(), pitch))
        return -1;
    return fixture::readFrameIndex(shown.data(), r.width, r.height, pitch,
                                   fixture::PixelOrder::BGRA32);
}

class DecodePipelineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir = new TestDir;
        fixture::RecordingOptions o;
        o.width = 720;
        o.height = 480;
        o.frames = 150;  // 5 s, key frame every second
        clip_ = makeRecording("clip.avi", o);
        o.frames = 20;
        short_ = makeRecording("short.avi", o);
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
    static std::string clip_, short_;
};
std::string DecodePipelineTest::clip_, DecodePipelineTest::short_;

TEST_F(DecodePipelineTest, PicturesAreScaledToTheWindowsOwnSize) {
    auto e = openEngine(clip_);
    ASSERT_TRUE(e->mediaOpened());
    EXPECT_EQ(e->videoFrameCount(), 150);
    EXPECT_EQ(e->duration(), 5000000);
    EXPECT_FALSE(e->isMain());

    // Nothing is decoded before the first picture rebuild.
    e->DecodeOnePacket();
    EXPECT_EQ(e->pictureQueue().size(), 0u);

    // Odd sizes too: the picture fills the window.
    ASSERT_TRUE(e->ChangeDimension(641, 361));
    decodeUntil(*e, 5);
    for (size_t i = 0; i < 5; ++i) {
        FFMPEG_VIDEO_DATA r;
        ASSERT_TRUE(e->peekPicture(i, r));
        EXPECT_EQ(r.width, 641);
        EXPECT_EQ(r.height, 361);
        EXPECT_EQ(r.size, 641 * 361 * KV_Dialog::kShownBytesPerPixel);
        EXPECT_EQ(r.dts, static_cast<int>(i));
        EXPECT_EQ(r.index, static_cast<int>(i));
        EXPECT_EQ(paintedIndex(r), static_cast<int>(i));
    }

    // A rebuild empties the queue and the next pictures come at the new size.
    ASSERT_TRUE(e->ChangeDimension(322, 182));
    EXPECT_EQ(e->pictureQueue().size(), 0u);
    decodeUntil(*e, 1);
    FFMPEG_VIDEO_DATA r;
    ASSERT_TRUE(e->peekPicture(0, r));
    EXPECT_EQ(r.width, 322);
    EXPECT_EQ(r.height, 182);
    EXPECT_EQ(paintedIndex(r), r.dts);

    // The scaler cannot make pictures narrower than eight pixels: such a
    // window gets none; at eight it gets pictures again.
    EXPECT_FALSE(e->ChangeDimension(7, 300));
    decodeUntil(*e, 1, 50);
    EXPECT_EQ(e->pictureQueue().size(), 0u);
    ASSERT_TRUE(e->ChangeDimension(8, 3));
    decodeUntil(*e, 1);
    ASSERT_TRUE(e->peekPicture(0, r));
    EXPECT_EQ(r.width, 8);
    EXPECT_EQ(r.height, 3);
}

TEST_F(DecodePipelineTest, QueueStopsAtItsLimitAndEndsWithMarkers) {
    auto e = openEngine(short_);
    ASSERT_TRUE(e->ChangeDimension(320, 180));
    decodeUntil(*e, 100, 500);
    ASSERT_EQ(e->pictureQueue().size(), 31u);
    FFMPEG_VIDEO_DATA r;
    int lastReal = -1;
    for (size_t i = 0; i < 31; ++i) {
        ASSERT_TRUE(e->peekPicture(i, r));
        if (i < 19) {
            EXPECT_FALSE(r.isLast) << i;
            EXPECT_EQ(r.dts, static_cast<int>(i));
            lastReal = r.dts;
        } else {
            // The last picture ends the recording, and so does every marker after it,
            // each a copy of that last picture.
            EXPECT_TRUE(r.isLast) << i;
            EXPECT_EQ(r.dts, 19);
            EXPECT_EQ(paintedIndex(r), 19);
        }
    }
    EXPECT_EQ(lastReal, 18);

    // Taking records lets the steps go on with more markers.
    for (int i = 0; i < 5; ++i) e->pictureQueue().lock().takeOldest(r);
    decodeUntil(*e, 31);
    EXPECT_EQ(e->pictureQueue().size(), 31u);
}

TEST_F(DecodePipelineTest, SpeedLevelsQueueEveryNthPictureWithoutSound) {
    auto e = openEngine(clip_);
    ASSERT_TRUE(e->ChangeDimension(320, 180));
    decodeUntil(*e, 4);
    EXPECT_GT(e->soundQueue().size(), 0u);
    // From normal speed to twice as fast: of the pictures queued, those the
    // new level shows stay; the sound goes.
    e->SpeedUp();
    EXPECT_EQ(e->soundQueue().size(), 0u);
    FFMPEG_VIDEO_DATA r;
    ASSERT_EQ(e->pictureQueue().size(), 2u);
    ASSERT_TRUE(e->peekPicture(1, r));
    EXPECT_EQ(r.dts, 2);
    e->SpeedUp();
    e->SpeedUp();
    EXPECT_EQ(e->speedLevel(), 3);
    decodeUntil(*e, 3);
    // Every 15th picture, the same ones in every engine whatever it started from.
    const int expected[] = {0, 15, 30};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(e->peekPicture(i, r));
        EXPECT_EQ(r.dts, expected[i]);
    }
    EXPECT_EQ(e->soundQueue().size(), 0u);

    e->SpeedUp();
    e->SpeedUp();  // stays at 4, which shows every 30th
    EXPECT_EQ(e->speedLevel(), 4);
    ASSERT_EQ(e->pictureQueue().size(), 2u);
    ASSERT_TRUE(e->peekPicture(1, r));
    EXPECT_EQ(r.dts, 30);
    e->SpeedDown();
    EXPECT_EQ(e->speedLevel(), 3);
    e->SpeedDown();
    e->SpeedDown();
    e->SpeedDown();
    EXPECT_EQ(e->speedLevel(), 0);
    e->SpeedDown();
    EXPECT_EQ(e->speedLevel(), 0);
}

TEST_F(DecodePipelineTest, SeekLandsOnTheKeyFrameAndIgnoresTargetsOutside) {
    auto e = openEngine(clip_);
    ASSERT_TRUE(e->ChangeDimension(320, 180));
    decodeUntil(*e, 3);

    FFMPEG_VIDEO_DATA r;
    e->SeekTo(3000000);
    ASSERT_GE(e->pictureQueue().size(), 1u);
    ASSERT_TRUE(e->peekPicture(0, r));
    EXPECT_EQ(r.dts, 90);
    EXPECT_EQ(paintedIndex(r), 90);
    decodeUntil(*e, 3);
    ASSERT_TRUE(e->peekPicture(2, r));
    EXPECT_EQ(r.dts, 92);

    // Back to an earlier key frame.
    e->SeekTo(1000000);
    ASSERT_TRUE(e->peekPicture(0, r));
    EXPECT_EQ(r.dts, 30);

    // Beyond the end or negative: nothing changes.
    const size_t before = e->pictureQueue().size();
    e->SeekTo(5000001);
    e->SeekTo(-1);
    EXPECT_EQ(e->pictureQueue().size(), before);
    ASSERT_TRUE(e->peekPicture(0, r));
    EXPECT_EQ(r.dts, 30);

    // Exactly the end passes the range check; with no picture after it the
    // recording still plays on to its end.
    e->SeekTo(5000000);
    for (int i = 0; i < 200; ++i) {
        e->DecodeOnePacket();
        while (e->pictureQueue().size() > 1) e->pictureQueue().lock().takeOldest(r);
    }
    ASSERT_TRUE(e->peekPicture(0, r));
    EXPECT_TRUE(r.isLast);
}

TEST_F(DecodePipelineTest, SeekLandsOnTheTargetWhereverTheKeyFramesAre) {
    // Key frames every 40 pictures (0, 40, 80, 120...): a target between two
    // of them is decoded up to, and the first picture queued is the target's.
    struct Case {
        const char* file;
        fixture::Container container;
        int64_t targetUs;
        int expected;
    };
    const Case cases[] = {
        {"gop40.avi", fixture::Container::Avi, 3000000, 90},  // forward, between 80 and 120
        {"gop40.avi", fixture::Container::Avi, 1500000, 45},  // backward, between 40 and 80
        {"gop40.avi", fixture::Container::Avi, 2710000, 82},  // not on a picture: the next one
        {"gop40.avi", fixture::Container::Avi, 2666666, 80},  // a key frame itself
        {"gop40.mp4", fixture::Container::Mp4, 3000000, 90},
        {"gop40.mp4", fixture::Container::Mp4, 1500000, 45},
    };
    for (const char* name : {"gop40.avi", "gop40.mp4"}) {
        fixture::RecordingOptions o;
        o.width = 320;
        o.height = 240;
        o.frames = 150;
        o.gop = 40;
        makeRecording(name, o);
    }
    std::unique_ptr<KV_Dialog> e;
    std::string open;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.targetUs));
        if (open != c.file) {
            e = openEngine(dir->file(c.file));
            ASSERT_TRUE(e->ChangeDimension(320, 240));
            decodeUntil(*e, 3);
            open = c.file;
        }
        e->SeekTo(c.targetUs);
        FFMPEG_VIDEO_DATA r;
        ASSERT_TRUE(e->peekPicture(0, r));
        EXPECT_EQ(r.dts, c.expected);
        EXPECT_EQ(paintedIndex(r), c.expected);
        // Decoding goes on from there, picture after picture.
        decodeUntil(*e, 3);
        ASSERT_TRUE(e->peekPicture(2, r));
        EXPECT_EQ(paintedIndex(r), c.expected + 2);
        // Shown as the display would, so the next seek starts from here.
        e->pictureQueue().lock().takeOldest(r);
    }
}

TEST_F(DecodePipelineTest, ASeeksCatchUpLeavesTheDecodeLockToTheOtherEngine) {
    // The decode lock is shared by both engines: a seek that held it for its
    // whole catch-up would hold the other engine's seek off, and the two
    // would land one after the other.
    fixture::RecordingOptions o;
    o.width = 640;
    o.height = 480;
    o.frames = 300;
    o.gop = 300;  // the target lies far after the only key frame
    auto e = openEngine(makeRecording("longgop.avi", o));
    ASSERT_TRUE(e->ChangeDimension(320, 240));
    decodeUntil(*e, 3);
    std::atomic<bool> done{false};
    std::thread seek([&] {
        e->SeekTo(9500000);
        done = true;
    });
    // The seek has begun once it emptied the queue; until its picture is
    // queued it is catching up.
    while (!done && e->pictureQueue().size() > 0) std::this_thread::yield();
    bool tookTheLockMeanwhile = false;
    while (!done && !tookTheLockMeanwhile) {
        if (engineMutexes().decode.try_lock()) {
            tookTheLockMeanwhile = e->pictureQueue().size() == 0;
            engineMutexes().decode.unlock();
        }
        std::this_thread::yield();
    }
    seek.join();
    EXPECT_TRUE(tookTheLockMeanwhile);
    FFMPEG_VIDEO_DATA r;
    ASSERT_TRUE(e->peekPicture(0, r));
    EXPECT_EQ(paintedIndex(r), 285);
}

TEST_F(DecodePipelineTest, EveryPictureComesOnceWhileTheQueueFillsAndEmpties) {
    // The queue runs full (steady play) and empty (catching up) in turn, over
    // many key frames: the pictures still come in order, none lost, none twice.
    fixture::RecordingOptions o;
    o.width = 320;
    o.height = 240;
    o.frames = 240;
    o.gop = 10;
    auto e = openEngine(makeRecording("turns.avi", o));
    ASSERT_TRUE(e->ChangeDimension(320, 240));
    FFMPEG_VIDEO_DATA r;
    std::vector<int> seen;
    bool ended = false;
    for (int round = 0; round < 200 && !ended; ++round) {
        decodeUntil(*e, round % 2 ? 31 : 2, 400);
        while (!ended && e->pictureQueue().lock().takeOldest(r)) {
            if (r.isLast) {
                ended = true;
                break;
            }
            seen.push_back(takenIndex(r));
        }
    }
    EXPECT_TRUE(ended);
    ASSERT_EQ(seen.size(), 239u);  // the last picture ends the recording
    for (size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], static_cast<int>(i));
}

TEST_F(DecodePipelineTest, PlayGoesOnPictureAfterPictureFromWhereASeekLanded) {
    // A seek lands on the decode thread's own decoder (a target just after its
    // key frame) or on the catch-up decoder, which hands over at a later key
    // frame once a few pictures wait: either way the pictures then come in
    // order, none lost at the hand-over, none twice.
    fixture::RecordingOptions o;
    o.width = 320;
    o.height = 240;
    o.frames = 150;
    o.gop = 10;
    auto e = openEngine(makeRecording("handover.avi", o));
    ASSERT_TRUE(e->ChangeDimension(320, 240));
    decodeUntil(*e, 3);
    struct Case {
        int64_t targetUs;
        int target;
    };
    // 41: one picture after its key frame; 27, 115: seven and five after.
    for (const Case& c : {Case{1366666, 41}, Case{900000, 27}, Case{3833333, 115}}) {
        SCOPED_TRACE(c.target);
        e->SeekTo(c.targetUs);
        std::vector<int> seen;
        FFMPEG_VIDEO_DATA r;
        // Taken as a display takes them, the queue kept between two and six
        // pictures, across three key frames.
        while (seen.size() < 30) {
            decodeUntil(*e, 6, 400);
            ASSERT_GT(e->pictureQueue().size(), 0u);
            while (e->pictureQueue().size() > 2 && seen.size() < 30) {
                ASSERT_TRUE(e->pictureQueue().lock().takeOldest(r));
                ASSERT_FALSE(r.isLast);
                seen.push_back(takenIndex(r));
            }
        }
        for (size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], c.target + int(i)) << i;
    }
}

TEST_F(DecodePipelineTest, ASeekToAPictureStillQueuedLandsOnItWithoutDecodingAgain) {
    // A request to get in step names a moment just shown: its picture is
    // still queued, and the seek lands on it at once; decoding goes on after
    // the queue, never from the key frame again. A target not queued is
    // decoded to as before.
    auto e = openEngine(clip_);
    ASSERT_TRUE(e->ChangeDimension(320, 180));
    decodeUntil(*e, 12);
    FFMPEG_VIDEO_DATA r;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(e->pictureQueue().lock().takeOldest(r));  // 0-2 shown
    const size_t queued = e->pictureQueue().size();
    ASSERT_TRUE(e->peekPicture(int(queued) - 1, r));
    const int newest = r.dts;

    e->SeekTo(5 * 1000000 / 30 + 1);  // just after picture 5's time: 6
    ASSERT_TRUE(e->peekPicture(0, r));
    EXPECT_EQ(r.dts, 6);
    EXPECT_EQ(paintedIndex(r), 6);
    EXPECT_EQ(e->pictureQueue().size(), size_t(newest - 6 + 1));
    decodeUntil(*e, e->pictureQueue().size() + 2);
    std::vector<int> seen;
    while (e->pictureQueue().lock().takeOldest(r)) seen.push_back(r.dts);
    for (size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], 6 + int(i)) << i;

    // Gone from the queue (and far from it): decoded from its key frame.
    e->SeekTo(1000000 + 2 * 1000000 / 30);
    ASSERT_TRUE(e->peekPicture(0, r));
    EXPECT_EQ(r.dts, 32);
    EXPECT_EQ(paintedIndex(r), 32);
    e->SeekTo(5 * 1000000 / 30);
    ASSERT_TRUE(e->peekPicture(0, r));
    EXPECT_EQ(r.dts, 5);

    // Queued at twice the speed, then back to normal: the picture is kept
    // but every other one after it is not, so it is decoded anew and play
    // goes on with every picture.
    e->SpeedUp();
    decodeUntil(*e, 8);
    e->SpeedDown();
    ASSERT_TRUE(e->peekPicture(1, r));
    const int kept = r.dts;
    e->SeekTo(int64_t(kept) * 1000000 / 30);
    decodeUntil(*e, 6);
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(e->peekPicture(i, r));
        EXPECT_EQ(r.dts, kept + i);
    }
}

TEST_F(DecodePipelineTest, PicturesCarryTheirOwnTimeWhenBFramesReorderThem) {
    if (!fixture::h264Available()) GTEST_SKIP() << "no H.264 encoder";
    fixture::RecordingOptions o;
    o.width = 320;
    o.height = 240;
    o.frames = 60;
    o.codec = fixture::VideoCodec::H264;
    o.bFrames = 2;
    auto e = openEngine(makeRecording("bframes.mp4", o));
    ASSERT_TRUE(e->mediaOpened());
    ASSERT_TRUE(e->ChangeDimension(320, 240));
    decodeUntil(*e, 20);
    FFMPEG_VIDEO_DATA r;
    for (size_t i = 0; i < 20; ++i) {
        ASSERT_TRUE(e->peekPicture(i, r));
        EXPECT_EQ(paintedIndex(r), static_cast<int>(i));
        EXPECT_EQ(r.dts, static_cast<int>(i)) << "the position of picture " << i;
    }
    e->SeekTo(1000000);
    ASSERT_TRUE(e->peekPicture(0, r));
    EXPECT_EQ(paintedIndex(r), 30);
    EXPECT_EQ(r.dts, 30);
}

TEST_F(DecodePipelineTest, AnUndecodableSoundStreamIsIgnored) {
    // The camera's AVI with its sound stream's format tag changed to one no
    // decoder knows: the pictures still play, without sound.
    const std::string path = dir->file("odd_sound.avi");
    std::system(("cp '" + clip_ + "' '" + path + "'").c_str());
    FILE* f = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::vector<char> head(8192);
    const size_t got = std::fread(head.data(), 1, head.size(), f);
    const std::string text(head.data(), got);
    const size_t auds = text.find("auds");  // the sound stream's header
    ASSERT_NE(auds, std::string::npos);
    const size_t strf = text.find("strf", auds);
    ASSERT_NE(strf, std::string::npos);
    std::fseek(f, static_cast<long>(strf + 8), SEEK_SET);  // wFormatTag of the sound
    const unsigned char tag[2] = {0x7a, 0x7a};
    std::fwrite(tag, 1, 2, f);
    std::fclose(f);

    auto e = openEngine(path);
    ASSERT_TRUE(e->mediaOpened());
    ASSERT_TRUE(e->ChangeDimension(320, 180));
    decodeUntil(*e, 10);
    FFMPEG_VIDEO_DATA r;
    ASSERT_TRUE(e->peekPicture(9, r));
    EXPECT_EQ(paintedIndex(r), 9);
    EXPECT_EQ(e->soundQueue().size(), 0u);
}

TEST_F(DecodePipelineTest, TimeStampsOfAnotherTimeBaseCountInThirtiethsOfASecond) {
    fixture::RecordingOptions o;
    o.width = 320;
    o.height = 240;
    o.frames = 60;
    o.mp4TimeScale = 90000;
    const std::string path = makeRecording("fine.mp4", o);
    auto e = openEngine(path);
    ASSERT_TRUE(e->mediaOpened());
    EXPECT_TRUE(e->isMp4());
    EXPECT_EQ(e->videoFrameCount(), 60);
    ASSERT_TRUE(e->ChangeDimension(320, 240));
    decodeUntil(*e, 10);
    FFMPEG_VIDEO_DATA r;
    for (size_t i = 0; i < 10; ++i) {
        ASSERT_TRUE(e->peekPicture(i, r));
        EXPECT_EQ(r.dts, static_cast<int>(i));
        EXPECT_EQ(paintedIndex(r), static_cast<int>(i));
    }
    e->SeekTo(1000000);
    ASSERT_TRUE(e->peekPicture(0, r));
    EXPECT_EQ(r.dts, 30);
}

TEST_F(DecodePipelineTest, CameraSoundIsQueuedByteForByteAndOtherSoundConverted) {
    auto pcm = openEngine(clip_);
    ASSERT_TRUE(pcm->ChangeDimension(320, 180));
    decodeUntil(*pcm, 10);
    ASSERT_GT(pcm->soundQueue().size(), 0u);
    FFMPEG_AUDIO_DATA a;
    ASSERT_TRUE(pcm->soundQueue().takeOldest(a));
    EXPECT_EQ(a.size, 800);  // the packets as stored
    EXPECT_EQ(a.sampleRate, 8000);
    EXPECT_EQ(a.channels, 1);

    if (!fixture::encoderAvailable("aac")) GTEST_SKIP() << "no AAC encoder";
    fixture::RecordingOptions o;
    o.width = 320;
    o.height = 240;
    o.frames = 60;
    o.audio = fixture::AudioCodec::Aac;
    o.amplitude = 8000;
    auto aac = openEngine(makeRecording("aac.mp4", o));
    ASSERT_TRUE(aac->ChangeDimension(320, 240));
    decodeUntil(*aac, 40);
    size_t bytes = 0;
    int peak = 0;
    while (aac->soundQueue().takeOldest(a)) {
        bytes += a.size;
        const int16_t* s = reinterpret_cast<const int16_t*>(a.data.get());
        for (int i = 0; i < a.size / 2; ++i) peak = std::max(peak, std::abs(int(s[i])));
    }
    // About 40 pictures' worth of 8000 Hz mono samples, at the tone's level:
    // decoded samples, not compressed bytes played as noise.
    EXPECT_GT(bytes, 40u * 8000 / 30);
    EXPECT_GT(peak, 6000);
    EXPECT_LT(peak, 10000);
}

TEST_F(DecodePipelineTest, BadRecordingsNeverCrashOrHang) {
    EXPECT_FALSE(openEngine(dir->file("missing.avi"))->mediaOpened());
    ASSERT_TRUE(fixture::makeRandomFile(dir->file("random.avi"), 200000, 7));
    EXPECT_FALSE(openEngine(dir->file("random.avi"))->mediaOpened());

    // A truncated copy plays what decodes and then ends.
    ASSERT_TRUE(fixture::makeTruncatedCopy(clip_, dir->file("cut.avi"), 0.5));
    auto e = openEngine(dir->file("cut.avi"));
    ASSERT_TRUE(e->mediaOpened());
    ASSERT_TRUE(e->ChangeDimension(320, 180));
    FFMPEG_VIDEO_DATA r;
    bool ended = false;
    int pictures = 0;
    for (int i = 0; i < 3000 && !ended; ++i) {
        e->DecodeOnePacket();
        while (e->pictureQueue().lock().takeOldest(r)) {
            if (r.isLast) {
                ended = true;
                break;
            }
            ++pictures;
        }
    }
    EXPECT_TRUE(ended);
    EXPECT_GT(pictures, 30);
    // Seeking into the missing half ends the catch-up too.
    e->SeekTo(4500000);

    // Shorter than a second.
    fixture::RecordingOptions o;
    o.width = 320;
    o.height = 240;
    o.frames = 10;
    auto tiny = openEngine(makeRecording("tiny.avi", o));
    ASSERT_TRUE(tiny->ChangeDimension(320, 240));
    decodeUntil(*tiny, 10);
    ASSERT_TRUE(tiny->peekPicture(5, r));
    EXPECT_EQ(r.index, 5);
}

}  // namespace
