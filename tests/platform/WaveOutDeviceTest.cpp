/*
 * Tests platform::WaveOutDevice against SDL's disk audio driver, chosen through environment
 * variables so each test's sound lands in its own temporary file. open takes a sample rate, a
 * channel count and a callback that is run once for each written buffer when that buffer is done.
 * The tests count those calls in done_ and compare the file with the bytes written. They check
 * that playback is in order and unbroken, that reset and close report every dropped buffer before
 * they return and nothing afterwards, that a failed open leaves the object usable, and that ALSA's
 * own messages stay off stderr.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Tick.h"
#include "platform/WaveOutDevice.h"

using platform::WaveOutDevice;

namespace {

// 4096 bytes are 2048 samples of 2 bytes, which is 256 ms at 8000 samples a second.
constexpr size_t kBufferBytes = 4096;  // 256 ms of 16-bit mono 8 kHz sound

// SDL's disk driver writes what would be heard to a file, in real time.
class WaveOutDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/velmor-wave-XXXXXX";
        // mkstemp creates the file. It is closed at once, and only its name is used.
        const int fd = mkstemp(pattern);
        ASSERT_GE(fd, 0);
        close(fd);
        file_ = pattern;
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        std::remove(file_.c_str());
    }

    std::vector<uint8_t> heard() const {
        std::ifstream in(file_, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }

    bool waitForDone(int count, int ms) const {
        const uint32_t start = platform::tickCount();
        // done_ is atomic because the callbacks may run on the device's own thread.
        while (done_ < count) {
            if (platform::tickCount() - start > static_cast<uint32_t>(ms)) return false;
            platform::sleepMs(5);
        }
        return true;
    }

    static std::vector<uint8_t> pattern(size_t bytes, uint8_t seed) {
        std::vector<uint8_t> data(bytes);
        for (size_t i = 0; i < bytes; ++i)
            data[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 8)) | 1;  // never silence
        return data;
    }

    std::string file_;
    std::atomic<int> done_{0};
};

}  // namespace

TEST_F(WaveOutDeviceTest, PlaysBuffersInOrderAndReportsEachOnceWhenPlayed) {
    WaveOutDevice device;
    ASSERT_TRUE(device.open(8000, 1, [this] { ++done_; }));
    EXPECT_TRUE(device.isOpen());

    std::vector<uint8_t> submitted;
    for (uint8_t seed : {3, 50, 101}) {
        const std::vector<uint8_t> buffer = pattern(kBufferBytes, seed);
        ASSERT_TRUE(device.write(buffer.data(), buffer.size()));
        submitted.insert(submitted.end(), buffer.begin(), buffer.end());
    }
    const std::vector<uint8_t> odd = pattern(1001, 9);  // not a whole period
    ASSERT_TRUE(device.write(odd.data(), odd.size()));
    submitted.insert(submitted.end(), odd.begin(), odd.end());

    // Four writes give four reports. 5000 ms is far more than the roughly 830 ms of sound.
    ASSERT_TRUE(waitForDone(4, 5000));
    device.close();
    EXPECT_FALSE(device.isOpen());
    EXPECT_FALSE(device.write(odd.data(), odd.size()));

    const std::vector<uint8_t> file = heard();
    // Silence may come before and after; the sound itself is one unbroken run.
    const auto at = std::search(file.begin(), file.end(), submitted.begin(), submitted.end());
    ASSERT_NE(at, file.end()) << "submitted sound not found in the " << file.size()
                              << " bytes heard";
    EXPECT_TRUE(std::all_of(file.begin(), at, [](uint8_t b) { return b == 0; }));
    EXPECT_TRUE(std::all_of(at + static_cast<long>(submitted.size()), file.end(),
                            [](uint8_t b) { return b == 0; }));
    // Waiting longer checks that no extra report comes after the four.
    platform::sleepMs(100);
    EXPECT_EQ(done_, 4);
}

TEST_F(WaveOutDeviceTest, ResetDropsTheQueueAndReportsEveryDroppedBufferBeforeReturning) {
    WaveOutDevice device;
    ASSERT_TRUE(device.open(8000, 1, [this] { ++done_; }));
    const std::vector<uint8_t> buffer = pattern(kBufferBytes, 77);
    for (int i = 0; i < 20; ++i)  // five seconds of sound
        ASSERT_TRUE(device.write(buffer.data(), buffer.size()));
    // reset must report all 20 buffers before it returns, so the count is checked with no wait.
    device.reset();
    EXPECT_EQ(done_, 20);

    // The device goes on with what is written after the reset.
    const std::vector<uint8_t> after = pattern(kBufferBytes, 200);
    ASSERT_TRUE(device.write(after.data(), after.size()));
    ASSERT_TRUE(waitForDone(21, 3000));
    device.close();

    const std::vector<uint8_t> file = heard();
    // Part of the first buffer may have been heard before the reset. Two copies back to back would
    // show queued sound still played after it.
    std::vector<uint8_t> twoDropped = buffer;
    twoDropped.insert(twoDropped.end(), buffer.begin(), buffer.end());
    EXPECT_EQ(std::search(file.begin(), file.end(), twoDropped.begin(), twoDropped.end()),
              file.end())
        << "the dropped sound was played";
    EXPECT_NE(std::search(file.begin(), file.end(), after.begin(), after.end()), file.end());
}

TEST_F(WaveOutDeviceTest, CloseReportsQueuedBuffersAndNothingAfterIt) {
    WaveOutDevice device;
    ASSERT_TRUE(device.open(8000, 1, [this] { ++done_; }));
    const std::vector<uint8_t> buffer = pattern(kBufferBytes, 1);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(device.write(buffer.data(), buffer.size()));
    device.close();
    // close reports every queued buffer before it returns, and the later check shows none is
    // reported again.
    EXPECT_EQ(done_, 10);
    platform::sleepMs(150);
    EXPECT_EQ(done_, 10);
}

TEST_F(WaveOutDeviceTest, OpenFailsCleanlyWithoutADeviceAndUnopenedCallsDoNothing) {
    // A driver that does not exist makes open fail.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    WaveOutDevice device;
    EXPECT_FALSE(device.open(8000, 1, [this] { ++done_; }));
    EXPECT_FALSE(device.isOpen());
    const uint8_t sample[2] = {1, 2};
    EXPECT_FALSE(device.write(sample, sizeof sample));
    // reset and close on an unopened device must return quietly and report nothing.
    device.reset();
    device.close();
    EXPECT_EQ(done_, 0);

    // A failed open leaves the device usable once a driver is there.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    // The same object opens once a working driver is set.
    EXPECT_TRUE(device.open(8000, 1, [this] { ++done_; }));
}

// A machine whose sound card is missing: ALSA's steps of the failed open stay
// off the terminal, and the device says so itself in one line at most.
TEST_F(WaveOutDeviceTest, AMissingSoundCardIsToldInOneLineAtMost) {
    const char* systemConfig = "/usr/share/alsa/alsa.conf";
    if (access(systemConfig, R_OK) != 0) GTEST_SKIP() << "no ALSA configuration here";
    const std::string config = file_ + ".conf";
    // The config includes the system file and then sets the default card to 99, so opening the
    // device fails.
    std::ofstream(config) << "<" << systemConfig << ">\ndefaults.pcm.card 99\n"
                          << "defaults.ctl.card 99\n";
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("ALSA_CONFIG_PATH", config.c_str(), 1);

    const std::string errors = file_ + ".err";
    // Flushes so text already buffered goes to the real stderr before the swap.
    std::fflush(stderr);
    const int saved = dup(2);
    FILE* sink = std::fopen(errors.c_str(), "w");
    ASSERT_NE(sink, nullptr);
    // File descriptor 2 is redirected, so text that ALSA's C code writes straight to it lands in
    // the file.
    dup2(fileno(sink), 2);
    WaveOutDevice device;
    const bool opened = device.open(8000, 1, [this] { ++done_; });
    std::fflush(stderr);
    // Restores the saved stderr and closes the copy.
    dup2(saved, 2);
    close(saved);
    std::fclose(sink);
    unsetenv("ALSA_CONFIG_PATH");

    std::ifstream in(errors);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::remove(errors.c_str());
    std::remove(config.c_str());
    EXPECT_FALSE(opened);
    EXPECT_LE(lines.size(), 1u);
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("ALSA lib"), std::string::npos) << line;
}
