#pragma once

// Waits for a condition while the test's event loop runs (reports, timers and
// the viewer's slots go on meanwhile); false when the deadline passed first.
// Deadlines are generous: the tests run on busy machines.

#include <QElapsedTimer>
#include <QTest>
#include <functional>

inline bool waitFor(const std::function<bool()>& done, int ms) { return QTest::qWaitFor(done, ms); }

// Whether the condition stays true throughout `ms` while the event loop runs:
// a check that nothing changes for a while. False as soon as it does not.
inline bool holdsFor(const std::function<bool()>& holds, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        if (!holds()) return false;
        QTest::qWait(10);
    }
    return holds();
}
