#pragma once

// The viewer's waits and limits, in milliseconds, each with its reason. The
// map service keeps its own (map/MapNetworkManager.h, telemetry/map_thread.h).
namespace timing {

// ---- engines
// The longest an engine process is waited for to end once killed: generous,
// for a machine under load; the viewer goes on after it.
constexpr int engineEndWaitMs = 30000;
// The longest a new engine is given to take its command port; commands sent
// before it has would be lost.
constexpr int commandPortWaitMs = 10000;
// The longest the engines are waited for with their first picture before
// both are started anyway.
constexpr int engineReadyWaitMs = 15000;
// Requests to get in step that come this close are one burst, answered once.
constexpr int syncBurstMs = 1000;
// Engines are shown again this long after the window is, once it is mapped:
// their windows stay above it, and the pictures they held come back at once
// instead of leaving the video areas empty while the window settles.
constexpr int enginesShowAfterFullSizeMs = 100;
constexpr int enginesShowAfterRestoreMs = 100;

// ---- transport
// Around a pause or a seek the window waits this long, handling events, so
// that the engines carry one command out before the next arrives.
constexpr int commandSettleMs = 200;
// The time label and the seek slider follow play this often.
constexpr int timeUpdateMs = 300;
// The next recording of a list starts this soon after the end of one.
constexpr int nextPlayDelayMs = 50;
// The longest a resize of the shown window waits for the window system's
// answer, which the layout and the engines' places follow.
constexpr int resizeAnswerWaitMs = 1000;

// ---- snapshot, report and dialogs
// A captured picture is looked for this often, this many times: the engine
// reports a capture a moment before its file is there.
constexpr int captureCheckMs = 100;
constexpr int captureChecks = 5;
// The help dialog closes itself this long after its last opening.
constexpr int helpCloseMs = 10000;
// The map's data and page are readied this long after the window first
// shows, once it has settled.
constexpr int mapWarmUpDelayMs = 1000;

// ---- display copies
// Old display copies are removed again this often while an ending engine
// still holds them, for at most this long before a copy is given up.
constexpr int copyRemoveRetryMs = 50;
constexpr int copyRemoveTimeoutMs = 5000;

}  // namespace timing
