#pragma once

// Waits for a condition while the test's event loop runs (reports, timers and
// the viewer's slots go on meanwhile); false when the deadline passed first.
// Deadlines are generous: the tests run on busy machines.

#include <QTest>
#include <functional>

inline bool waitFor(const std::function<bool()>& done, int ms) { return QTest::qWaitFor(done, ms); }
