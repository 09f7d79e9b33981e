/*
 * Tests of the EventSet wait primitive and the tick and sleep helpers. waitAny(first, last,
 * timeout) takes the lowest signalled index in the inclusive range first..last and clears only
 * that one. It returns kTimeout when nothing in the range is set before the wait ends. A signal is
 * a flag, not a count. A timeout of 0 polls, and -1 waits until a signal comes.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/EventSet.h"
#include "platform/Tick.h"

using platform::EventSet;

TEST(EventSet, LowestSignalledIndexOfTheRangeWinsAndOnlyItIsReset) {
    EventSet events(13);
    events.set(7);
    events.set(3);
    events.set(5);
    events.set(1);  // outside the range waited for: must stay signalled

    // Each zero-timeout poll takes the lowest of 3, 5 and 7 still set. Three polls drain the range
    // in that order, the fourth finds it empty, and index 1 survives all of them.
    EXPECT_EQ(events.waitAny(2, 8, 0), 3);
    EXPECT_EQ(events.waitAny(2, 8, 0), 5);
    EXPECT_EQ(events.waitAny(2, 8, 0), 7);
    EXPECT_EQ(events.waitAny(2, 8, 0), EventSet::kTimeout);
    EXPECT_EQ(events.waitAny(0, 1, 0), 1);
}

TEST(EventSet, AutoResetAndResetAllAndOutOfRangeIndexes) {
    EventSet events(4);
    events.set(2);
    events.set(2);  // setting twice is still one signal
    EXPECT_EQ(events.waitAny(0, 3, 0), 2);
    EXPECT_EQ(events.waitAny(0, 3, 0), EventSet::kTimeout);

    // With four events the valid indexes are 0..3, so set(-1) and set(4) must leave nothing behind
    // in that range.
    events.set(-1);
    events.set(4);
    EXPECT_EQ(events.waitAny(0, 3, 0), EventSet::kTimeout);

    events.set(0);
    events.set(3);
    events.resetAll();
    EXPECT_EQ(events.waitAny(0, 3, 0), EventSet::kTimeout);
}

TEST(EventSet, WaitTimesOutAfterItsTimeAndWakesOnASignalFromAnotherThread) {
    EventSet events(13);
    const uint32_t before = platform::tickCount();
    EXPECT_EQ(events.waitAny(9, 10, 40), EventSet::kTimeout);
    // 39 rather than 40 leaves one millisecond of slack for the tick's granularity.
    EXPECT_GE(platform::tickCount() - before, 39u);

    int taken = -2;
    std::thread waiter([&] { taken = events.waitAny(9, 10, -1); });
    platform::sleepMs(30);
    events.set(3);  // not in the waiter's range
    events.set(10);
    waiter.join();
    EXPECT_EQ(taken, 10);
    // The signal on 3, which did not wake the waiter, is still there for a poll of the range 3..3.
    EXPECT_EQ(events.waitAny(3, 3, 0), 3);
}

TEST(Tick, CountsMillisecondsAndSleepWaitsAtLeastItsTime) {
    const uint32_t start = platform::tickCount();
    platform::sleepMs(25);
    const uint32_t elapsed = platform::tickCount() - start;
    EXPECT_GE(elapsed, 25u);
    EXPECT_LT(elapsed, 5000u);
}
