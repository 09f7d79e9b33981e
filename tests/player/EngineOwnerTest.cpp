// What an engine lives for: the viewer's video area it plays over and the
// viewer that started it. Once they are gone (a viewer killed while it
// starts its engines) nothing may keep playing, hold a command port or hear
// the next viewer's commands. And its reports reach only its own user.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <fstream>
#include <memory>

#include "AnotherUser.h"
#include "EngineHarness.h"
#include "FixtureWriter.h"
#include "TestDir.h"

// Last: Xlib defines macros (None, Status, ...) that clash with other names.
#include <X11/Xlib.h>

using harness::Engine;
using harness::ReportListener;

namespace {

TestDir* dir = nullptr;
std::string longClip;   // 60 s: an engine that ends meanwhile did not play it out
std::string shortClip;  // 1.5 s

bool haveX11() { return getenv("DISPLAY") != nullptr; }

std::string make(const std::string& name, int frames) {
    fixture::RecordingOptions o;
    o.path = dir->file(name);
    o.width = 320;
    o.height = 180;
    o.frames = frames;
    std::string error;
    EXPECT_TRUE(fixture::writeRecording(o, &error)) << error;
    return o.path;
}

// A top-level window with a video area in it, as the viewer has.
struct ViewerWindow {
    ViewerWindow() {
        // The X server resets when its last client leaves (an engine and the
        // window of the case before): a connection may be refused meanwhile.
        for (int tries = 0; tries < 100 && !display; ++tries) {
            display = XOpenDisplay(nullptr);
            if (!display) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (!display) return;
        top = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 800, 600, 0, 0, 0);
        area = XCreateSimpleWindow(display, top, 40, 40, 320, 180, 0, 0, 0);
        XMapWindow(display, top);
        XMapWindow(display, area);
        XSync(display, False);
    }
    ~ViewerWindow() {
        destroy();
        if (display) XCloseDisplay(display);
    }
    void destroy() {
        if (!display || !top) return;
        XDestroyWindow(display, top);
        XSync(display, False);
        top = 0;
    }
    Display* display = nullptr;
    Window top = 0;
    Window area = 0;
};

std::vector<std::string> argsOver(const std::string& clip, unsigned long owner) {
    auto args = harness::engineArgs(clip, 40, 40, 320, 180);
    args.push_back("-wid");
    args.push_back(std::to_string(owner));
    return args;
}

class EngineOwnerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new TestDir;
        longClip = make("disp0.avi", 1800);
        shortClip = make("short_disp0.avi", 45);
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
};

// The video area is gone before the engine has a window of its own (the
// viewer was killed while it started the engine), or goes while it plays.
// The engine ends at once (and so frees its command port), and the same way
// each time: one line on its error output and exit code 1.
TEST_F(EngineOwnerTest, AnEngineWhoseOwnerWindowIsGoneEnds) {
    if (!haveX11()) GTEST_SKIP() << "needs an X server";
    ReportListener listener;
    ASSERT_TRUE(listener.ok()) << "report ports are taken";
    enum class When { BeforeTheStart, WhileStarting, WhilePlaying };
    const struct {
        const char* what;
        When when;
    } cases[] = {{"gone before the engine started", When::BeforeTheStart},
                 {"destroyed while the engine opens its recording", When::WhileStarting},
                 {"destroyed while the engine plays", When::WhilePlaying}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ViewerWindow viewer;
        ASSERT_NE(viewer.display, nullptr);
        if (c.when == When::BeforeTheStart) viewer.destroy();
        const std::string errors = dir->file("owner-errors.txt");
        const size_t from = listener.count();
        Engine engine(harness::enginePath(), argsOver(longClip, viewer.area), {}, errors);
        if (c.when == When::WhileStarting) {
            // Held from its first moments, so its window cannot exist yet.
            engine.hold();
            viewer.destroy();
            engine.release();
        } else if (c.when == When::WhilePlaying) {
            ASSERT_GE(listener.waitPosition([](int p) { return p >= 5; }, 60000, from), 5);
            viewer.destroy();
        }
        EXPECT_EQ(engine.waitExit(30000), 1) << "the engine plays on or ends as if all went well";
        std::ifstream file(errors);
        std::string line, said;
        int lines = 0;
        while (std::getline(file, line)) {
            if (line.find("owner window") != std::string::npos) ++lines;
            said += line + "\n";
        }
        EXPECT_EQ(lines, 1) << said;
    }
}

// The second line: an engine started for a window ends with the program that
// started it, even while that window stays (here it belongs to the test). An
// engine started without one is nobody's and plays on.
TEST_F(EngineOwnerTest, AnEngineForAWindowEndsWithTheProgramThatStartedIt) {
    if (!haveX11()) GTEST_SKIP() << "needs an X server";
    ReportListener listener;
    ASSERT_TRUE(listener.ok()) << "report ports are taken";
    // Orphans come to this process, which can then wait for them.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    ViewerWindow viewer;
    ASSERT_NE(viewer.display, nullptr);
    const struct {
        const char* what;
        bool owned;
        bool killedFirst;  // the starter dies before the engine program begins
    } cases[] = {{"started for a window", true, false},
                 {"started alone", false, false},
                 {"started for a window by a starter killed before it began", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string pidFile = dir->file("engine.pid");
        std::remove(pidFile.c_str());
        // A shell stands for the viewer: it starts the engine and is killed.
        // It names itself to the engine as the viewer does; started late, the
        // engine has been the orphan of that shell from its first moment.
        const std::string start = c.killedFirst ? "(sleep 2; exec \"$0\" \"$@\")" : "\"$0\" \"$@\"";
        std::vector<std::string> args = {
            "-c", "export VELMOR_STARTER_PID=$$; " + start + " & echo $! > '" + pidFile + "'; wait",
            harness::enginePath()};
        const auto engineArgs = c.owned ? argsOver(longClip, viewer.area)
                                        : harness::engineArgs(longClip, 40, 40, 320, 180);
        args.insert(args.end(), engineArgs.begin(), engineArgs.end());
        const size_t from = listener.count();
        Engine starter("/bin/sh", args);
        pid_t engine = 0;
        if (c.killedFirst) {
            const auto end = harness::Clock::now() + std::chrono::seconds(30);
            while (!(std::ifstream(pidFile) >> engine) && harness::Clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ASSERT_GT(engine, 0);
            starter.kill();
        } else {
            ASSERT_GE(listener.waitPosition([](int p) { return p >= 5; }, 30000, from), 5);
            std::ifstream(pidFile) >> engine;
            ASSERT_GT(engine, 0);
            starter.kill();
        }

        bool ended = false;
        const auto end = harness::Clock::now() + std::chrono::seconds(c.owned ? 20 : 2);
        while (!ended && harness::Clock::now() < end) {
            ended = waitpid(engine, nullptr, WNOHANG) == engine;
            if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_EQ(ended, c.owned);
        if (!ended) {
            kill(engine, SIGKILL);
            waitpid(engine, nullptr, 0);
        }
    }
}

// Another user's program on the report ports learns nothing of what plays:
// the engine plays to its end and sends it no report.
TEST_F(EngineOwnerTest, ReportsAreNotSentToPortsOfAnotherUser) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to hold the ports as another user";
    another_user::HeldPorts held{protocol::kPositionReportPort, protocol::kStateReportPort};
    ASSERT_TRUE(held.holding) << "the ports could not be held as another user";

    Engine engine(harness::enginePath(), harness::engineArgs(shortClip, 0, 0, 320, 180));
    EXPECT_EQ(engine.waitExit(30000), 0) << "the engine plays to its end";
    EXPECT_EQ(held.received(), 0) << "reports reached another user's sockets";
}

}  // namespace
