// Tests of the viewer on the X server with real engine processes: a private
// home, runtime and cache folder (the documents folder with its temporary
// folder "korv", the instance lock and the map's tile cache are the test's
// own) and silent engines. Without an X server the tests skip; the
// application still starts. Built with SCREEN_TEST_TWO_BUSY_CORES, the tests
// run on two cores with two busy loops there (ScreenTestLoad.h).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "PrivateSession.h"

#ifdef SCREEN_TEST_TWO_BUSY_CORES
#include "BusyCores.h"
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
#ifdef SCREEN_TEST_TWO_BUSY_CORES
    // Before any thread starts; the engines inherit the two cores.
    std::unique_ptr<BusyCores> busy;
    if (!::testing::GTEST_FLAG(list_tests)) busy = std::make_unique<BusyCores>(2, 2);
#endif
    QTemporaryDir base;
#ifdef SCREEN_TEST_HOME_WITH_QUOTE
    // A home folder with a blank and a quote: the engines get display copies
    // under it as one argument each.
    const QString home = base.path() + "/home 'q'";
#else
    const QString home = base.path();
#endif
    QDir().mkpath(home);
    usePrivateSession(home);
    qputenv("XDG_CACHE_HOME", (home + "/.cache").toLocal8Bit());
    qputenv("SDL_AUDIODRIVER", "dummy");
    if (qgetenv("DISPLAY").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
