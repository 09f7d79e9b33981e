// A flood of commands to two engines, each stamped with its own send moment as
// the viewer stamps them, then one last right behind the flood: the last takes
// effect in both, however many came before it. Both frame numbers are read
// from one grab of the screen.
#include <gtest/gtest.h>

#include <functional>

#include "FixtureWriter.h"
#include "TestDir.h"
#include "TwoEngineHarness.h"

using harness::Clock;
using harness::EnginePair;
using harness::Pair;
using harness::ReportListener;

namespace {

TestDir* dir = nullptr;
std::string frontClip, rearClip;
const fixture::PictureRect kFrontArea{0, 0, 640, 360};
const fixture::PictureRect kRearArea{700, 0, 640, 360};

int msOf(int frame) { return int(frame * 33.33333); }

constexpr int kTail = 600;

struct Burst {
    const char* name;
    // The flood's length, the last command included.
    int count;
    std::function<std::string(int)> command;
    // What both engines show once the last command has taken effect.
    std::function<bool(const Pair&)> done;
};

void PrintTo(const Burst& b, std::ostream* out) { *out << b.name; }

class CommandBursts : public ::testing::TestWithParam<Burst> {
protected:
    static void SetUpTestSuite() {
        dir = new TestDir;
        auto write = [](const std::string& name, int w, int h, int gop, int first) {
            EXPECT_TRUE(fixture::writeRecording(
                fixture::pairChannel(dir->file(name), w, h, 600, gop, first)));
            return dir->file(name);
        };
        frontClip = write("disp0.avi", 1280, 720, 30, 0);
        rearClip = write("disp1.avi", 640, 360, 30, harness::kRearOffset);
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
    void SetUp() override {
        if (!getenv("DISPLAY")) GTEST_SKIP() << "needs an X server";
        ASSERT_TRUE(listener.ok()) << "report ports are taken";
        engines = std::make_unique<EnginePair>(frontClip, rearClip, kFrontArea, kRearArea);
        ASSERT_TRUE(engines->start(listener));
        ASSERT_GE(listener.waitPosition([](int p) { return p >= 45; }, 30000), 45);
    }
    ReportListener listener;
    std::unique_ptr<EnginePair> engines;
};

}  // namespace

TEST_P(CommandBursts, TheLastCommandTakesEffect) {
    const Burst& burst = GetParam();
    // About 0.5 s for the whole flood, in slices a millisecond apart; its
    // last kTail commands, the last one included, go without a break (more
    // than a receive buffer of the system's default size holds).
    const int perMs = std::max(1, burst.count / 500);
    const auto start = Clock::now();
    for (int i = 0; i < burst.count; ++i) {
        if (i % perMs == 0 && i < burst.count - kTail)
            std::this_thread::sleep_until(start + std::chrono::milliseconds(i / perMs));
        harness::sendToBoth(burst.command(i));
    }
    // Both show what the last command asks for, a frame apart at most, in
    // three grabs in a row.
    std::string seen, last;
    int inARow = 0;
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < end && inARow < 3) {
        const Pair p = engines->onScreen();
        inARow = p.valid() && p.apart() <= 1 && burst.done(p) ? inARow + 1 : 0;
        if (inARow == 0 && p.text() != last && seen.size() < 400) seen += (last = p.text()) + " ";
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(inARow, 3) << "seen: " << seen;
}

const Burst bursts[] = {
    // 10,000 seeks to pictures 300 to 449, then one to picture 30: both go
    // on from 30 (play never brings them back there).
    {"TenThousandSeeksThenOneLast", 10001,
     [](int i) { return "seek " + std::to_string(msOf(i == 10000 ? 30 : 300 + i % 150)); },
     [](const Pair& p) { return p.front >= 30 && p.front <= 30 + 150; }},
    // 5,000 of "hide" and "show", in turn until the flood's tail, which is
    // all "hide" (so that no other "show" can stand in for the last), the
    // last a "show": both are shown again (a hidden engine leaves its area
    // blank) and in step.
    {"FiveThousandHideShowEndingInShow", 5000,
     [](int i) {
         return std::string(i == 4999 || (i < 5000 - kTail && i % 2) ? protocol::command::kShow
                                                                     : protocol::command::kHide);
     },
     [](const Pair&) { return true; }},
};
INSTANTIATE_TEST_SUITE_P(Flood, CommandBursts, ::testing::ValuesIn(bursts),
                         [](const auto& info) { return std::string(info.param.name); });
