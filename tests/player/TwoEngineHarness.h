#pragma once
// A front and a rear engine side by side, driven as the viewer drives them,
// and what they show: the frame indices painted in both video areas, read
// from one grab of the X screen (a few milliseconds, where a screenshot tool
// takes about a second on a busy machine). The rear recordings paint their
// indices from kRearOffset on, so a rear picture of frame i shows
// kRearOffset + i.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineHarness.h"
#include "FixtureImage.h"
#include "ScreenGrab.h"

namespace harness {

constexpr int kRearOffset = 8000;

// The front and rear pictures of one moment (the rear without its offset).
struct Pair {
    int front = -1;
    int rear = -1;
    bool valid() const { return front >= 0 && rear >= 0; }
    int apart() const { return std::abs(front - rear); }
    std::string text() const { return std::to_string(front) + "/" + std::to_string(rear); }
};

inline Pair pairOf(int front, int rear) { return {front, rear < 0 ? -1 : rear - kRearOffset}; }

// Two engine processes over two areas of the screen.
class EnginePair {
public:
    EnginePair(std::string frontFile, std::string rearFile, fixture::PictureRect frontArea,
               fixture::PictureRect rearArea, std::string program = enginePath())
        : frontFile_(std::move(frontFile)),
          rearFile_(std::move(rearFile)),
          frontArea_(frontArea),
          rearArea_(rearArea),
          program_(std::move(program)) {}

    // Starts both as the viewer does: the front one, then, once it listens,
    // the rear one. With `held` each is first sent a "pause" stamped with the
    // moment it was started, so it holds its first picture; once both report
    // it ready, one "pause" to both starts them at one moment. Returns when
    // both were told to play (false when they did not get ready in time).
    // `whileHeld` runs once both were told to hold, before they are ready.
    bool start(ReportListener& listener, bool held = true,
               const std::function<void()>& whileHeld = {}) {
        const size_t from = listener.count();
        const uint32_t frontLaunched = tickMs();
        front = launch(frontFile_, frontArea_);
        if (!waitPortBound(protocol::kFrontCommandPort, 30000)) return false;
        if (held)
            sendCommand(protocol::kFrontCommandPort,
                        stamped(protocol::command::kPause, frontLaunched));
        const uint32_t rearLaunched = tickMs();
        rear = launch(rearFile_, rearArea_);
        if (!waitPortBound(protocol::kRearCommandPort, 30000)) return false;
        if (held)
            sendCommand(protocol::kRearCommandPort,
                        stamped(protocol::command::kPause, rearLaunched));
        if (!held) return true;
        if (whileHeld) whileHeld();
        const bool ready = listener.waitState(protocol::report::kMainReady, 30000, from) >= 0 &&
                           listener.waitState(protocol::report::kSubReady, 30000, from) >= 0;
        sendToBoth(protocol::command::kPause);
        return ready;
    }

    Pair onScreen() const {
        const std::vector<int> i = indicesOnScreen({frontArea_, rearArea_});
        return pairOf(i[0], i[1]);
    }

    // Waits until both show the same pictures in two grabs in a row.
    Pair settledOnScreen(int timeoutMs = 30000) const {
        Pair last = onScreen(), now;
        const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            now = onScreen();
            if (now.valid() && now.front == last.front && now.rear == last.rear) return now;
            last = now;
        }
        return now;
    }

    // Both engines capture what they show, asked at one moment as the viewer
    // asks them; the indices painted in the two files.
    Pair captured(ReportListener& listener, const std::string& pathStem, int timeoutMs = 20000) {
        const auto [f, r] =
            captureBoth(listener, pathStem + "_ch0.bmp", pathStem + "_ch1.bmp", timeoutMs);
        return pairOf(f, r);
    }

    std::unique_ptr<Engine> front, rear;

private:
    std::unique_ptr<Engine> launch(const std::string& file, const fixture::PictureRect& a) {
        return std::make_unique<Engine>(program_, engineArgs(file, a.x, a.y, a.width, a.height));
    }
    std::string frontFile_, rearFile_;
    fixture::PictureRect frontArea_, rearArea_;
    std::string program_;
};

// The viewer's answer to an engine's request to get in step, and its seek
// slider: "pause", "seek <ms>", "pause" to both, each with one moment.
inline void syncBoth(int ms) {
    for (const std::string& command :
         {std::string(protocol::command::kPause), "seek " + std::to_string(ms),
          std::string(protocol::command::kPause)})
        sendToBoth(command);
}

}  // namespace harness
