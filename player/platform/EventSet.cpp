/*
 * Auto-reset events kept as flags under one mutex: set raises a flag and wakes every waiter,
 * waitAny clears and returns the lowest raised flag of its range, and resetAll lowers all of them.
 */
#include "platform/EventSet.h"

#include <algorithm>
#include <chrono>

namespace platform {

// A negative count gives an empty set, from which no event can be taken.
EventSet::EventSet(int count) : signalled_(static_cast<size_t>(std::max(count, 0)), false) {}

void EventSet::set(int i) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (i < 0 || static_cast<size_t>(i) >= signalled_.size()) return;
        signalled_[static_cast<size_t>(i)] = true;
    }
    // Waiters may watch different ranges, so every one has to look.
    cv_.notify_all();
}

int EventSet::waitAny(int first, int last, int timeoutMs) {
    const int count = static_cast<int>(signalled_.size());
    first = std::max(first, 0);
    // Clamped to the set: first -5, last 99 over 4 events scans 0..3.
    last = std::min(last, count - 1);

    auto takeLowest = [&]() -> int {
        for (int i = first; i <= last; ++i) {
            if (signalled_[static_cast<size_t>(i)]) {
                signalled_[static_cast<size_t>(i)] = false;
                return i;
            }
        }
        return kTimeout;
    };

    std::unique_lock<std::mutex> lock(mutex_);
    int taken = takeLowest();
    if (taken != kTimeout) return taken;
    if (timeoutMs < 0) {
        // The predicate both tests and takes, so a wake-up that finds its range empty waits again.
        cv_.wait(lock, [&] { return (taken = takeLowest()) != kTimeout; });
        return taken;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    cv_.wait_until(lock, deadline, [&] { return (taken = takeLowest()) != kTimeout; });
    return taken;
}

void EventSet::resetAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::fill(signalled_.begin(), signalled_.end(), false);
}

}  // namespace platform
