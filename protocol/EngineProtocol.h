#pragma once

// What the viewer and its engines must agree on: the UDP ports on the local
// host, the words of the commands and the texts of the reports. The texts on
// the wire are exactly these; each report datagram ends in a NUL.

#include <cstdint>

namespace protocol {

// The front and the rear engine listen for commands here.
constexpr uint16_t kFrontCommandPort = 4444;
constexpr uint16_t kRearCommandPort = 5555;
// The engines report positions and frame counts to this port, states and
// captures to the next one; the viewer binds both on the loopback address.
constexpr uint16_t kPositionReportPort = 7777;
constexpr uint16_t kStateReportPort = 9999;

// Command words. The first nine are the whole text of their command; the
// others are followed by their values ("seek 1500", "move 0 0 640 360",
// "capture \"/path\"").
namespace command {
constexpr char kSpeedUp[] = "speedUp";
constexpr char kSpeedDown[] = "speedDown";
constexpr char kPause[] = "pause";
constexpr char kPlayNormal[] = "playnormal";
constexpr char kPreOneFrame[] = "preOneFrame";
constexpr char kOneFrame[] = "oneFrame";
constexpr char kHide[] = "hide";
constexpr char kShow[] = "show";
constexpr char kMute[] = "mute";
constexpr char kSeek[] = "seek";
constexpr char kBrightness[] = "brightness";
constexpr char kContrast[] = "contrast";
constexpr char kVolume[] = "volume";
constexpr char kMove[] = "move";
constexpr char kCapture[] = "capture";
// A capture's path follows this opening and ends at the next double quote.
constexpr char kCaptureOpening[] = "capture \"";
}  // namespace command

// Report texts. To the state port:
namespace report {
constexpr char kStopped[] = "KV_STOPPED_STATE";
constexpr char kPaused[] = "KV_PAUSED_STATE";
constexpr char kPlaying[] = "KV_PLAYING_STATE";
constexpr char kPlayingMakeSync[] = "KV_PLAYING_MAKESYNC_STATE";
constexpr char kPlayingOneShot[] = "KV_PLAYING_ONESHOT_STATE";
constexpr char kLoading[] = "KV_LOADING_STATE";
constexpr char kMainFullSize[] = "KV_MAIN_FULLSIZE_STATE";
constexpr char kMainNormalSize[] = "KV_MAIN_NORMALSIZE_STATE";
constexpr char kSubFullSize[] = "KV_SUB_FULLSIZE_STATE";
constexpr char kSubNormalSize[] = "KV_SUB_NORMALSIZE_STATE";
constexpr char kMainCaptured[] = "KV_MAIN_CAPTURED_STATE";
// Held by a pause given before its first picture, the engine has that
// picture ready (or nothing to show).
constexpr char kMainReady[] = "KV_MAIN_READY_STATE";
constexpr char kSubReady[] = "KV_SUB_READY_STATE";
// To the position port, once at the start: the duration in microseconds and
// the frame count follow these; every other report there is a frame number.
constexpr char kDurationPrefix[] = "tot:";
constexpr char kFrameCountPrefix[] = "max:";
}  // namespace report

}  // namespace protocol
