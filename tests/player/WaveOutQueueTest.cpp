// The sound ring in front of the device, heard through SDL's disk driver,
// which writes what would be played to a file in real time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "WaveOutQueue.h"
#include "platform/Tick.h"

namespace {

std::vector<int16_t> samplesOf(int16_t value, size_t count) {
    return std::vector<int16_t>(count, value);
}

TEST(WaveOutQueueTest, NothingFromBeforeAPauseIsPlayedAfterIt) {
    char pattern[] = "/tmp/velmor-ring-XXXXXX";
    const int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    close(fd);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", pattern, 1);

    // Each sample value tells when it was written: the whole ring once with
    // 1000, then half a buffer of 2000 into the slot that held 1000 before.
    constexpr size_t kSlotSamples = WaveOutQueue::kBufferBytes / 2;
    {
        WaveOutQueue ring;
        ASSERT_TRUE(ring.InitWaveOut());
        const auto old = samplesOf(1000, kSlotSamples * WaveOutQueue::kBufferCount);
        ring.WriteWaveOut(reinterpret_cast<const uint8_t*>(old.data()), old.size() * 2);
        const auto fresh = samplesOf(2000, kSlotSamples / 2);
        ring.WriteWaveOut(reinterpret_cast<const uint8_t*>(fresh.data()), fresh.size() * 2);
        ring.PauseHandOver();
        platform::sleepMs(700);
        // Resumed: a whole new buffer.
        const auto later = samplesOf(3000, kSlotSamples);
        ring.WriteWaveOut(reinterpret_cast<const uint8_t*>(later.data()), later.size() * 2);
        platform::sleepMs(700);
        ring.Close();
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(pattern, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::remove(pattern);
    std::vector<int16_t> heard(bytes.size() / 2);
    std::memcpy(heard.data(), bytes.data(), heard.size() * 2);

    size_t pausedAt = heard.size();
    for (size_t i = 0; i < heard.size(); ++i)
        if (heard[i] == 2000) {
            pausedAt = i;
            break;
        }
    size_t stale = 0, fresh = 0, resumed = 0;
    for (size_t i = pausedAt; i < heard.size(); ++i) {
        if (heard[i] == 1000) ++stale;
        if (heard[i] == 2000) ++fresh;
        if (heard[i] == 3000) ++resumed;
    }
    EXPECT_LE(fresh, kSlotSamples / 2);
    EXPECT_EQ(stale, 0u) << "sound from before the pause after it";
    EXPECT_EQ(resumed, kSlotSamples) << "the sound after resuming";
}

}  // namespace
