#pragma once

// The load a screen test runs under. Built with SCREEN_TEST_TWO_BUSY_CORES,
// the test program, the viewer in it and the engines it starts run on two
// cores with two busy loops there (a busy two-core laptop; see
// ScreenTestMain.cpp), and the tests' deadlines grow by slowness().

namespace screen_test {

inline int slowness() {
#ifdef SCREEN_TEST_TWO_BUSY_CORES
    return 3;
#else
    return 1;
#endif
}

}  // namespace screen_test
