/*
 * Tests EngineWindow against a real X server: the suite starts a private Xvfb once, and each test
 * inspects the engine's window through its own Xlib connection, reading geometry, properties and
 * pixels. The window loop runs on the test thread through runFor, whose watchdog calls quit().
 * Helper threads drive the loop with sendMessage, invalidate, show, hide and quit, and Recorder
 * collects what the loop handed to its handler. The last test uses SDL's offscreen driver and
 * needs no X server.
 */
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/EngineWindow.h"
#include "platform/Tick.h"

// Xlib's macros (None, Bool, Status...) clash with other headers: it comes last.
// clang-format off
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

using platform::EngineWindow;
using platform::WindowMessage;

namespace {

// Each test process gets an X server of its own, so windows of tests running
// in parallel never cover each other's pixels.
class PrivateXServer {
public:
    // Xvfb's -displayfd writes the display number it chose and then a newline to the pipe's write
    // end; the parent reads up to that newline.
    bool start() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid_ = fork();
        if (pid_ == 0) {
            // The server goes with the test process, even when that one crashes.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            // Reached only when exec fails; the parent then reads end of file, gets no number and
            // returns false.
            _exit(127);
        }
        // The parent drops its copy of the write end, so the read below sees end of file if the
        // child exits without writing.
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        // A failed fork leaves pid_ at -1; with both write ends closed, the read loop ends at
        // once.
        if (pid_ <= 0 || number.empty()) return false;
        // Setting DISPLAY for this process points XOpenDisplay(nullptr) in SetUp, and SDL, at the
        // private server.
        setenv("DISPLAY", (":" + number).c_str(), 1);
        return true;
    }
    ~PrivateXServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

private:
    pid_t pid_ = -1;
};

// Records what the UI thread was asked to do; paints run a test-supplied step.
struct Recorder : EngineWindow::Handler {
    // The thread that called run(); the thread ids in messageThreads are checked against it.
    std::thread::id thread;
    std::vector<WindowMessage> messages;
    std::vector<std::thread::id> messageThreads;
    std::atomic<int> paints{0};
    std::atomic<int> doubleClicks{0};
    // Called from onPaint, so it runs on the UI thread inside a paint, where the tests draw and
    // move the window.
    std::function<void()> paintStep;
    std::function<void(WindowMessage)> messageStep;

    void onPaint() override {
        ++paints;
        if (paintStep) paintStep();
    }
    void onDoubleClick() override { ++doubleClicks; }
    void onMessage(WindowMessage msg) override {
        messages.push_back(msg);
        messageThreads.push_back(std::this_thread::get_id());
        if (messageStep) messageStep(msg);
    }
};

class EngineWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // With SDL_VIDEODRIVER unset, SDL picks its default driver, which the first test expects
        // to be x11.
        unsetenv("SDL_VIDEODRIVER");
        server_ = new PrivateXServer;
        // When Xvfb cannot start, DISPLAY keeps its inherited value; SetUp skips only when there
        // is no display or it cannot be opened.
        if (!server_->start()) {
            delete server_;
            server_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override {
        const char* display = getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no X server";
        x_ = XOpenDisplay(nullptr);
        if (!x_) GTEST_SKIP() << "cannot open the X display";
    }
    void TearDown() override {
        if (x_) XCloseDisplay(x_);
    }

    // Runs the loop with a watchdog, so a broken loop fails instead of hanging.
    static void runFor(EngineWindow& window, Recorder& recorder, int limitMs = 5000) {
        std::atomic<bool> over{false};
        std::thread watchdog([&] {
            const uint32_t start = platform::tickCount();
            // Ticks are compared by their unsigned difference, so a counter that wraps during the
            // wait still measures the time passed.
            while (!over && platform::tickCount() - start < uint32_t(limitMs))
                platform::sleepMs(10);
            // quit() is called on timeout, and also after run() has returned normally and set
            // over.
            window.quit();
        });
        recorder.thread = std::this_thread::get_id();
        window.run(recorder);
        over = true;
        watchdog.join();
    }

    void rootPosition(Window w, int& x, int& y, unsigned& width, unsigned& height) {
        Window root, child;
        int gx, gy;
        unsigned border, depth;
        XGetGeometry(x_, w, &root, &gx, &gy, &width, &height, &border, &depth);
        // XGetGeometry gives a position relative to the parent, so the origin is translated to
        // root coordinates to compare it with the rectangle given to create().
        XTranslateCoordinates(x_, w, root, 0, 0, &x, &y, &child);
    }

    unsigned long pixelAt(Window w, int x, int y) {
        XImage* image = XGetImage(x_, w, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) return ~0ul;
        // Only the low 24 bits are kept, so a depth-24 pixel compares against 0xRRGGBB; the ~0ul
        // returned for a failed read matches no expected colour.
        const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
        XDestroyImage(image);
        return pixel;
    }

    static PrivateXServer* server_;
    Display* x_ = nullptr;
};

PrivateXServer* EngineWindowTest::server_ = nullptr;

}  // namespace

TEST_F(EngineWindowTest, StandsAtItsRectangleBorderlessAndTransientForTheOwnersTopLevel) {
    // The viewer's video area is a child inside its top-level window.
    const Window root = DefaultRootWindow(x_);
    const Window top = XCreateSimpleWindow(x_, root, 0, 0, 800, 600, 0, 0, 0);
    const Window videoArea = XCreateSimpleWindow(x_, top, 10, 50, 640, 360, 0, 0, 0);
    XMapWindow(x_, videoArea);
    XMapWindow(x_, top);
    XSync(x_, False);

    EngineWindow window;
    // The rectangle is in screen coordinates: the video area sits at 10, 50, yet the window is
    // expected at 210, 160 on the root.
    ASSERT_TRUE(window.create(210, 160, 320, 240, videoArea));
    EXPECT_STREQ(window.videoDriver(), "x11");
    const Window id = window.nativeId();
    ASSERT_NE(id, 0u);
    EXPECT_FALSE(window.isVisible());
    window.show();
    EXPECT_TRUE(window.isVisible());
    XSync(x_, False);

    int x, y;
    unsigned width, height;
    rootPosition(id, x, y, width, height);
    EXPECT_EQ(x, 210);
    EXPECT_EQ(y, 160);
    EXPECT_EQ(width, 320u);
    EXPECT_EQ(height, 240u);

    Window owner = 0;
    ASSERT_TRUE(XGetTransientForHint(x_, id, &owner));
    // The transient hint names the video area's top-level window, not the child window passed to
    // create().
    EXPECT_EQ(owner, top);

    // Motif hints: flags include decorations, and no decorations at all.
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    // Five longs are read; only the flags word and the third word are checked.
    ASSERT_EQ(XGetWindowProperty(x_, id, XInternAtom(x_, "_MOTIF_WM_HINTS", False), 0, 5, False,
                                 AnyPropertyType, &type, &format, &count, &after, &data),
              Success);
    ASSERT_NE(data, nullptr);
    const long* hints = reinterpret_cast<const long*>(data);
    EXPECT_TRUE(hints[0] & 2);
    EXPECT_EQ(hints[2], 0);
    XFree(data);

    char* title = nullptr;
    ASSERT_TRUE(XFetchName(x_, id, &title));
    EXPECT_STREQ(title, "KV_MediaPlayer");
    XFree(title);

    int screenWidth = 0, screenHeight = 0;
    window.screenSize(screenWidth, screenHeight);
    // These match the -screen size that Xvfb was started with.
    EXPECT_EQ(screenWidth, 1920);
    EXPECT_EQ(screenHeight, 1080);
}

// No owner: an unowned window. An owner id that names no window (any more):
// its program is gone, and no window is made for it.
TEST_F(EngineWindowTest, AnOwnerThatIsGoneGetsNoWindow) {
    // Created and then destroyed at once, so its id names no window any more.
    const Window gone = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 40, 30, 0, 0, 0);
    XDestroyWindow(x_, gone);
    XSync(x_, False);
    // Owner 0 must give a window with no owner; each nonzero id here is expected to name no
    // window, so create() fails and ownerGone() is set.
    for (unsigned long owner : {0ul, 0x7ffffffful, 1ul, static_cast<unsigned long>(gone)}) {
        SCOPED_TRACE(owner);
        EngineWindow window;
        const bool made = window.create(0, 0, 100, 80, owner);
        EXPECT_EQ(made, owner == 0);
        EXPECT_EQ(window.ownerGone(), owner != 0);
        if (!made) continue;
        window.show();
        XSync(x_, False);
        Window hint = 0;
        // An unowned window carries no transient hint.
        EXPECT_FALSE(XGetTransientForHint(x_, window.nativeId(), &hint));
    }
    // The root window is there for good: a window over it stands unowned.
    EngineWindow window;
    ASSERT_TRUE(window.create(0, 0, 100, 80, DefaultRootWindow(x_)));
    EXPECT_FALSE(window.ownerGone());
}

TEST_F(EngineWindowTest, TheLoopEndsWhenTheOwnerWindowIsDestroyed) {
    const Window top = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 400, 300, 0, 0, 0);
    const Window area = XCreateSimpleWindow(x_, top, 20, 20, 200, 100, 0, 0, 0);
    XMapWindow(x_, top);
    XMapWindow(x_, area);
    XSync(x_, False);
    EngineWindow window;
    ASSERT_TRUE(window.create(20, 20, 200, 100, area));
    window.show();
    Recorder recorder;
    std::thread destroyer([&] {
        // sendMessage returns only after the UI thread has handled the message, so the owner is
        // destroyed while the loop is running.
        window.sendMessage(WindowMessage::Size);  // the loop runs
        // The owner's program ends: its windows go with it.
        XDestroyWindow(x_, top);
        XSync(x_, False);
    });
    const uint32_t start = platform::tickCount();
    runFor(window, recorder, 10000);
    destroyer.join();
    // The watchdog allows ten seconds, so ending in under five shows that the loop ended by itself
    // once its owner was gone.
    EXPECT_LT(platform::tickCount() - start, 5000u) << "the loop went on without its owner";
}

TEST_F(EngineWindowTest, DrawsThePictureUnstretchedAtTheTopLeftAlsoAfterAResize) {
    EngineWindow window;
    ASSERT_TRUE(window.create(100, 100, 200, 150, 0));
    const unsigned long id = window.nativeId();

    // B, G, R bytes (10, 150, 240) are the colour 0xF0960A. The window asks
    // for the part it shows and gets every pixel of it.
    int filledWidth = 0, filledHeight = 0;
    // Only bytes 0 to 2 of each 4-byte pixel are written, with rows stepping by pitch.
    auto fill = [&](uint8_t* pixels, int pitch, int width, int height) {
        filledWidth = width;
        filledHeight = height;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint8_t* p = pixels + size_t(y) * pitch + size_t(x) * 4;
                p[0] = 10;
                p[1] = 150;
                p[2] = 240;
            }
    };

    Recorder recorder;
    int step = 0;
    recorder.paintStep = [&] {
        if (step == 0) {
            // A 64 by 48 picture in a 200 by 150 window: fill must get exactly that size, and the
            // pixels past it must stay black.
            window.drawWith(64, 48, true, fill);
            EXPECT_EQ(filledWidth, 64);
            EXPECT_EQ(filledHeight, 48);
            XSync(x_, False);
            EXPECT_EQ(pixelAt(id, 5, 5), 0xF0960Aul);
            EXPECT_EQ(pixelAt(id, 63, 47), 0xF0960Aul);
            // Column 64 is the first column past the picture's columns 0 to 63.
            EXPECT_EQ(pixelAt(id, 64, 10), 0ul) << "stretched or not cleared";
            EXPECT_EQ(pixelAt(id, 150, 120), 0ul);
            // Moving and resizing from inside a paint, then invalidating, makes step 1 draw into
            // the new 500 by 400 size.
            window.moveTo(50, 60, 500, 400);
            step = 1;
            window.invalidate();
        } else if (step == 1) {
            window.drawWith(400, 300, true, fill);
            step = 2;
            window.quit();
        }
    };
    window.show();
    window.invalidate();  // an exposure alone shows the last picture, it is no paint
    runFor(window, recorder);
    ASSERT_EQ(step, 2);
    XSync(x_, False);

    int x, y;
    unsigned width, height;
    rootPosition(id, x, y, width, height);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 60);
    EXPECT_EQ(width, 500u);
    EXPECT_EQ(height, 400u);
    // The point (350, 250) lies inside the 400 by 300 picture but outside the old 200 by 150
    // surface; (450, 350) lies past the picture.
    EXPECT_EQ(pixelAt(id, 350, 250), 0xF0960Aul) << "drawn into the surface of the old size";
    EXPECT_EQ(pixelAt(id, 450, 350), 0ul);
    // The resize keeps the same native window.
    EXPECT_EQ(window.nativeId(), id);
}

TEST_F(EngineWindowTest, SendMessageRunsOnTheUiThreadInOrderAndReleasesSendersWhenItEnds) {
    EngineWindow window;
    ASSERT_TRUE(window.create(0, 0, 64, 64, 0));
    Recorder recorder;
    std::thread helper;
    std::atomic<bool> lateSend{true};
    // The engine's end: on end of play the UI thread quits and then waits for
    // its workers, which must not stay blocked in a send.
    recorder.messageStep = [&](WindowMessage msg) {
        // Only EndOfPlay ends the run; the earlier messages are only recorded.
        if (msg != WindowMessage::EndOfPlay) return;
        window.quit();
        EXPECT_FALSE(window.sendMessage(WindowMessage::SeekDone)) << "on the UI thread";
        // The helper is joined on the UI thread after quit(): if its send blocked, the loop would
        // hang until the watchdog ended it.
        helper = std::thread([&] { lateSend = window.sendMessage(WindowMessage::Size); });
        helper.join();
    };
    std::thread worker([&] {
        EXPECT_TRUE(window.sendMessage(WindowMessage::Size));
        EXPECT_TRUE(window.sendMessage(WindowMessage::SeekDone));
        EXPECT_TRUE(window.sendMessage(WindowMessage::EndOfPlay));
        // This is sent after the handler has quit the loop, so it fails instead of waiting.
        EXPECT_FALSE(window.sendMessage(WindowMessage::Size));
    });
    runFor(window, recorder);
    worker.join();

    const std::vector<WindowMessage> expected = {WindowMessage::Size, WindowMessage::SeekDone,
                                                 WindowMessage::EndOfPlay};
    EXPECT_EQ(recorder.messages, expected);
    // Every message ran on the thread that called run(), not on the worker thread.
    for (const std::thread::id& id : recorder.messageThreads) EXPECT_EQ(id, recorder.thread);
    EXPECT_FALSE(lateSend);
    EXPECT_FALSE(window.sendMessage(WindowMessage::Size)) << "after run() returned";
}

TEST_F(EngineWindowTest, ASenderWaitingForALoopThatNeverRunsIsReleasedByQuit) {
    EngineWindow window;
    ASSERT_TRUE(window.create(0, 0, 64, 64, 0));
    std::atomic<int> result{-1};
    std::thread worker([&] { result = window.sendMessage(WindowMessage::EndOfPlay) ? 1 : 0; });
    // With no loop running, the send cannot be handled, so after 100 ms the worker must still be
    // blocked.
    platform::sleepMs(100);
    EXPECT_EQ(result, -1) << "returned before the UI thread ran the handler";
    window.quit();
    worker.join();
    EXPECT_EQ(result, 0);
}

TEST_F(EngineWindowTest, RepaintRequestsWhileHiddenAreDroppedAndPaintOnceShown) {
    EngineWindow window;
    ASSERT_TRUE(window.create(300, 300, 120, 90, 0));
    Recorder recorder;
    auto paintsSettled = [&] {
        // Repaints come last, after sends: give the idle UI thread time for them.
        window.sendMessage(WindowMessage::SeekDone);
        platform::sleepMs(100);
        return recorder.paints.load();
    };
    int hiddenPaints = -1, exposedPaints = -1, shownPaints = -1, hiddenAgainPaints = -1,
        beforeHiddenAgain = -1;
    std::thread worker([&] {
        for (int i = 0; i < 20; ++i) {
            window.invalidate();
            platform::sleepMs(5);
        }
        hiddenPaints = paintsSettled();

        window.show();
        const int exposed = paintsSettled();
        exposedPaints = exposed - hiddenPaints;
        // Fifty requests in a row must give at least one paint but fewer than fifty.
        for (int i = 0; i < 50; ++i) window.invalidate();
        // A busy machine may paint late; once it has, the count settles.
        const uint32_t asked = platform::tickCount();
        // Waits up to ten seconds for the first paint before the count is taken as settled.
        while (recorder.paints.load() == exposed && platform::tickCount() - asked < 10000)
            platform::sleepMs(10);
        shownPaints = paintsSettled() - exposed;

        window.hide();
        beforeHiddenAgain = paintsSettled();
        // Once the window is hidden again, a request must leave the paint count unchanged.
        window.invalidate();
        hiddenAgainPaints = paintsSettled();
        window.quit();
    });
    // The worker's waits can add up to more than five seconds, so the watchdog gets thirty.
    runFor(window, recorder, 30000);
    worker.join();
    EXPECT_EQ(hiddenPaints, 0);
    EXPECT_EQ(exposedPaints, 0) << "being shown is no paint: a paint takes a picture";
    EXPECT_GE(shownPaints, 1);
    EXPECT_LT(shownPaints, 50) << "repaint requests are not coalesced";
    EXPECT_EQ(hiddenAgainPaints, beforeHiddenAgain);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(EngineWindowTest, LeftDoubleClickIsReported) {
    if (system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is not installed";
    EngineWindow window;
    ASSERT_TRUE(window.create(400, 300, 200, 100, 0));
    window.show();
    Recorder recorder;
    std::thread clicker([&] {
        window.sendMessage(WindowMessage::Size);  // the loop runs
        // One click, a 0.6 s pause, then two clicks 60 ms apart; the test expects exactly one
        // double click from all of this.
        system("xdotool mousemove 450 350 click 1 sleep 0.6 click --repeat 2 --delay 60 1");
        // Waits for one more handled send after the clicks, then 200 ms more, before quitting.
        window.sendMessage(WindowMessage::Size);
        platform::sleepMs(200);
        window.quit();
    });
    runFor(window, recorder);
    clicker.join();
    EXPECT_EQ(recorder.doubleClicks, 1);
}

TEST(EngineWindowOffscreen, WorksWithoutAnXServer) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    EngineWindow window;
    // Under the offscreen driver, create() succeeds with a nonzero owner and nativeId() is 0.
    ASSERT_TRUE(window.create(10, 20, 160, 120, 12345));
    EXPECT_STREQ(window.videoDriver(), "offscreen");
    EXPECT_EQ(window.nativeId(), 0u);
    Recorder recorder;
    recorder.paintStep = [&] {
        // The picture is 320 by 240, larger than the 160 by 120 window, and fill writes all pitch
        // times height bytes of it.
        window.drawWith(320, 240, true, [](uint8_t* pixels, int pitch, int, int height) {
            std::fill(pixels, pixels + size_t(pitch) * height, 0x80);
        });
    };
    std::thread worker([&] {
        EXPECT_TRUE(window.sendMessage(WindowMessage::Size));
        window.show();
        window.invalidate();
        // Waits up to two seconds for the first paint.
        for (int i = 0; i < 200 && recorder.paints == 0; ++i) platform::sleepMs(10);
        window.quit();
    });
    window.run(recorder);
    worker.join();
    EXPECT_GE(recorder.paints, 1);
    // Unset again so that later tests in this process use the default driver.
    unsetenv("SDL_VIDEODRIVER");
}
