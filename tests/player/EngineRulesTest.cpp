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
    const auto c = parseArgs({"-seektime", "1500", "-x", "100", "-y", "-20", "-width", "640",
                              "-height", "360", "-filename", "/media/card/rec dir/disp0.avi",
                              "-wid", "4194307", "-vol", "50"});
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
        {{"-X", "7"}, false, 0},           // switches are case-sensitive
        {{"-x", "12abc"}, false, 12},      // leading digits only
        {{"-x", "abc"}, false, 0},         // no digits read as 0
        {{"-x"}, false, 0},                // switch without a value
    };
    for (const auto& c : cases) {
        const auto parsed = parseArgs(c.args);
        EXPECT_EQ(parsed.fullScreen, c.fullScreen) << c.args.size();
        EXPECT_EQ(parsed.windowX, c.x) << c.args.size();
    }
}

TEST(EngineCommandLineTest, VolumeCapAndGain) {
    struct Case {
        const char* vol;
        int volume;
        float gain;
    };
    const Case cases[] = {{"120", 78, 0.98926f}, {"78", 78, 0.98926f}, {"50", 50, 0.54630f},
                          {"39", 39, 0.41105f},  {"0", 0, 0.0f}};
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

TEST(EngineRulesTest, GainPictureSizeAndColourValues) {
    EXPECT_NEAR(rules::gainForVolume(100), 1.55741f, 1e-5);
    EXPECT_NEAR(rules::gainForVolume(78), 0.98926f, 1e-5);

    EXPECT_EQ(rules::pictureDimension(641), 640);
    EXPECT_EQ(rules::pictureDimension(361), 360);
    EXPECT_EQ(rules::pictureDimension(3), 0);
    EXPECT_EQ(rules::pictureDimension(1188), 1188);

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
    // Handled 10 ms before due: the next wait is 43 ms.
    EXPECT_EQ(rules::normalInterval(3000, 2990), 43);
    // 80 ms early gives 113, which the display turns into a re-base.
    EXPECT_EQ(rules::normalInterval(3000, 2920), 113);
    EXPECT_EQ(rules::normalInterval(3000, 3000), 33);
    // A tick or two after its time is still on time; later is late.
    EXPECT_EQ(rules::normalInterval(3000, 3001), 32);
    EXPECT_EQ(rules::normalInterval(3000, 3002), 31);
    EXPECT_EQ(rules::normalInterval(3000, 3003), -1);
    // The tick counter wraps: elapsed is an unsigned difference.
    EXPECT_EQ(rules::normalInterval(100, 0xFFFFFFF0u), -1);
    // Fast levels: 33 less the work time plus the gap between the two reads.
    EXPECT_EQ(rules::shortInterval(1000, 1005, 1005, 1010), 23);
    EXPECT_EQ(rules::shortInterval(1000, 1030, 1031, 1050), 1);
}

TEST(EngineRulesTest, SampleScalingSaturates) {
    struct Case {
        int16_t in;
        float gain;
        int16_t out;
    };
    const Case cases[] = {
        {20000, 1.55741f, 31148}, {32767, 1.0f, 32767},   {-32768, 1.0f, -32768},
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
        {"speedUp", K::SpeedUp},         {"speedDown", K::SpeedDown},
        {"pause", K::Pause},             {"pause ", K::None},
        {"Pause", K::None},              {"playnormal", K::PlayNormal},
        {"preOneFrame", K::PreOneFrame}, {"oneFrame", K::OneFrame},
        {"hide", K::Hide},               {"show", K::Show},
        {"mute", K::Mute},               {"mute ", K::None},
        {"", K::None},                   {"\x01\xff\x00pause", K::None},
        {"nothing", K::None},
    };
    for (const auto& c : cases) EXPECT_EQ(EngineCommand::parse(c.text).kind, c.kind) << c.text;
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
