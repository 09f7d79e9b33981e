// The texts on the wire, spelled out once: the engines and the viewer both
// speak them through the shared constants, so a slip in a constant would go
// unseen by either side's tests while breaking what the other program reads.
#include <gtest/gtest.h>

#include <string>

#include "EngineProtocol.h"

namespace {

struct Spelled {
    const char* constant;
    const char* onTheWire;
};

TEST(WireTexts, AreSpelledAsTheOtherProgramReadsThem) {
    namespace command = protocol::command;
    namespace report = protocol::report;
    const Spelled texts[] = {
        {command::kSpeedUp, "speedUp"},
        {command::kSpeedDown, "speedDown"},
        {command::kPause, "pause"},
        {command::kPlayNormal, "playnormal"},
        {command::kPreOneFrame, "preOneFrame"},
        {command::kOneFrame, "oneFrame"},
        {command::kHide, "hide"},
        {command::kShow, "show"},
        {command::kMute, "mute"},
        {command::kSeek, "seek"},
        {command::kBrightness, "brightness"},
        {command::kContrast, "contrast"},
        {command::kVolume, "volume"},
        {command::kMove, "move"},
        {command::kCapture, "capture"},
        {command::kCaptureOpening, "capture \""},
        {report::kStopped, "KV_STOPPED_STATE"},
        {report::kPaused, "KV_PAUSED_STATE"},
        {report::kPlaying, "KV_PLAYING_STATE"},
        {report::kPlayingMakeSync, "KV_PLAYING_MAKESYNC_STATE"},
        {report::kPlayingOneShot, "KV_PLAYING_ONESHOT_STATE"},
        {report::kLoading, "KV_LOADING_STATE"},
        {report::kMainFullSize, "KV_MAIN_FULLSIZE_STATE"},
        {report::kMainNormalSize, "KV_MAIN_NORMALSIZE_STATE"},
        {report::kSubFullSize, "KV_SUB_FULLSIZE_STATE"},
        {report::kSubNormalSize, "KV_SUB_NORMALSIZE_STATE"},
        {report::kMainCaptured, "KV_MAIN_CAPTURED_STATE"},
        {report::kMainReady, "KV_MAIN_READY_STATE"},
        {report::kSubReady, "KV_SUB_READY_STATE"},
        {report::kDurationPrefix, "tot:"},
        {report::kFrameCountPrefix, "max:"},
    };
    for (const Spelled& t : texts) EXPECT_EQ(std::string(t.constant), t.onTheWire);
    EXPECT_EQ(protocol::kFrontCommandPort, 4444);
    EXPECT_EQ(protocol::kRearCommandPort, 5555);
    EXPECT_EQ(protocol::kPositionReportPort, 7777);
    EXPECT_EQ(protocol::kStateReportPort, 9999);
}

}  // namespace
