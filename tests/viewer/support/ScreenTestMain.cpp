// Tests of the viewer on the X server with real engine processes: a private
// home, runtime and cache folder (the documents folder with its temporary
// folder "korv", the instance lock and the map's tile cache are the test's
// own) and silent engines. Without an X server the tests skip; the
// application still starts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "PrivateSession.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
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
