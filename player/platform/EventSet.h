#pragma once
#include <condition_variable>
#include <mutex>
#include <vector>

namespace platform {

// A fixed number of unnamed auto-reset events. A thread waits for any event of
// a contiguous range; the lowest signalled index of the range wins and is reset,
// the others stay signalled, so events that come together are handled one by
// one in a fixed order and none is lost.
class EventSet {
public:
    static constexpr int kTimeout = -1;

    explicit EventSet(int count);

    // Signals event i (no effect on an out-of-range index).
    void set(int i);

    // Waits until one of the events first..last (inclusive) is signalled or
    // timeoutMs passes (timeoutMs < 0 waits without limit). Returns the index
    // of the event taken, or kTimeout.
    int waitAny(int first, int last, int timeoutMs);

    // Clears every event.
    void resetAll();

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<bool> signalled_;
};

}  // namespace platform
