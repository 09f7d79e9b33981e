// The engine as the viewer meets it: a real process on a recording, driven by
// command datagrams and followed through its reports and its window.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "EngineHarness.h"
#include "FixtureImage.h"
#include "FixtureWriter.h"
#include "TestDir.h"

// Last: Xlib defines macros (None, Status, ...) that clash with other names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using harness::Engine;
using harness::ReportListener;

namespace {

TestDir* dir = nullptr;
std::string mainClip;  // 6 s, 1280x720, front channel name
std::string subClip;   // 6 s, rear channel name

bool haveX11() { return getenv("DISPLAY") != nullptr; }

std::string make(const std::string& name, int frames, int w = 1280, int h = 720,
                 int amplitude = 8000) {
    fixture::RecordingOptions o;
    o.path = dir->file(name);
    harness::run("mkdir -p \"$(dirname '" + o.path + "')\"");
    o.width = w;
    o.height = h;
    o.frames = frames;
    o.amplitude = amplitude;
    std::string error;
    EXPECT_TRUE(fixture::writeRecording(o, &error)) << error;
    return o.path;
}

// X window of an engine process (found by its process id), 0 when none.
unsigned long windowOf(pid_t pid, int timeoutMs = 30000) {
    const auto end = harness::Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (harness::Clock::now() < end) {
        const std::string out =
            harness::run("xdotool search --pid " + std::to_string(pid) + " 2>/dev/null");
        std::istringstream in(out);
        unsigned long id = 0;
        if (in >> id) return id;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

struct Geometry {
    int x = -1, y = -1, width = -1, height = -1;
    bool viewable = false;
};

Geometry geometryOf(unsigned long id) {
    Geometry g;
    const std::string out = harness::run("xwininfo -id " + std::to_string(id) + " 2>/dev/null");
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        auto value = [&](const char* key, int& v) {
            const auto p = line.find(key);
            if (p != std::string::npos) v = std::atoi(line.c_str() + p + strlen(key));
        };
        value("Absolute upper-left X:", g.x);
        value("Absolute upper-left Y:", g.y);
        value("Width:", g.width);
        value("Height:", g.height);
        if (line.find("IsViewable") != std::string::npos) g.viewable = true;
    }
    return g;
}

// Waits until the window stands at the given rectangle.
bool waitGeometry(unsigned long id, int x, int y, int w, int h, int timeoutMs = 15000) {
    const auto end = harness::Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (harness::Clock::now() < end) {
        const Geometry g = geometryOf(id);
        if (g.x == x && g.y == y && g.width == w && g.height == h) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const Geometry g = geometryOf(id);
    ADD_FAILURE() << "window at " << g.x << "," << g.y << " " << g.width << "x" << g.height;
    return false;
}

// The painted index shown on screen inside a rectangle, from a screenshot.
int indexOnScreen(int x, int y, int w, int h) {
    const std::string shot = dir->file("screen.png");
    harness::run("import -window root " + shot + " 2>/dev/null");
    return fixture::readFrameIndexFromFile(shot, {x, y, w, h});
}

class EngineProcessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new TestDir;
        mainClip = make("disp0.avi", 180);
        subClip = make("disp1.avi", 180);
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(listener.ok()) << "report ports are taken"; }
    ReportListener listener;
};

TEST_F(EngineProcessTest, PlaysToTheEndReportingAsTheMainEngine) {
    const std::string clip = make("short/disp0.avi", 45, 720, 480);
    Engine e(harness::enginePath(), harness::engineArgs(clip, 50, 60, 360, 240));
    ASSERT_EQ(e.waitExit(10000), 0);

    const auto reports = listener.texts(7777);
    ASSERT_GE(reports.size(), 4u);
    EXPECT_EQ(reports[0], "tot:1500000");
    EXPECT_EQ(reports[1], "max:45");
    int previous = -1;
    for (size_t i = 2; i + 1 < reports.size(); ++i) {
        const int p = std::atoi(reports[i].c_str());
        // A picture not yet drawn when its time comes again is reported again.
        EXPECT_GE(p, previous) << "positions rise";
        previous = p;
    }
    EXPECT_EQ(reports.back(), "45");
    EXPECT_GE(reports.size(), 30u) << "about one report per picture";
    for (const auto& r : listener.all()) EXPECT_EQ(r.bytes, r.text.size() + 1) << "NUL-framed";
    const auto states = listener.texts(9999);
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front(), "KV_PLAYING_STATE");
    // The end of the recording is no stop: the viewer moves on by the end report.
    EXPECT_EQ(std::count(states.begin(), states.end(), "KV_STOPPED_STATE"), 0);
}

TEST_F(EngineProcessTest, WindowStandsAtItsRectangleAndFollowsMove) {
    if (!haveX11()) GTEST_SKIP() << "needs an X server";
    Engine e(harness::enginePath(), harness::engineArgs(mainClip, 100, 80, 640, 360));
    const unsigned long id = windowOf(e.pid());
    ASSERT_NE(id, 0u);
    waitGeometry(id, 100, 80, 640, 360);
    ASSERT_GE(listener.waitPosition([](int p) { return p >= 10; }, 20000), 10);
    // The picture on screen is the recording, unstretched at the window's size.
    const int shown = indexOnScreen(100, 80, 640, 360);
    EXPECT_GE(shown, 5);

    harness::sendCommand(4444, "move 300 200 0 0");
    waitGeometry(id, 300, 200, 640, 360);
    harness::sendCommand(4444, "move 20 30 320 180");
    waitGeometry(id, 20, 30, 320, 180);
    // The picture is rebuilt for the new size: a capture has that size.
    const std::string shot = dir->file("moved.png");
    const size_t from = listener.count();
    harness::sendCommand(4444, "capture \"" + shot + "\"");
    ASSERT_GE(listener.waitState("KV_MAIN_CAPTURED_STATE", 3000, from), 0);
    fixture::BgrImage image;
    ASSERT_TRUE(fixture::loadImageBgr(shot, image));
    EXPECT_EQ(image.width, 320);
    EXPECT_EQ(image.height, 180);
    EXPECT_GE(fixture::readFrameIndexFromFile(shot), 0);

    harness::sendCommand(4444, "hide");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(geometryOf(id).viewable);
    // Hidden: no picture leaves the queue, so the reported position stays.
    const int hiddenAt = listener.lastPosition();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_LE(listener.lastPosition(), hiddenAt + 1);
    harness::sendCommand(4444, "show");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(geometryOf(id).viewable);
    EXPECT_GE(listener.waitPosition([&](int p) { return p > hiddenAt + 3; }, 3000), 0);
}

TEST_F(EngineProcessTest, OwnerAndFullScreenToggle) {
    if (!haveX11()) GTEST_SKIP() << "needs an X server";
    // A video area inside a top-level window of the viewer's kind: the engine
    // window becomes transient for that top-level window.
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const Window top =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 800, 600, 0, 0, 0);
    const Window area = XCreateSimpleWindow(display, top, 40, 40, 480, 270, 0, 0, 0);
    XMapWindow(display, top);
    XMapWindow(display, area);
    XSync(display, False);
    auto args = harness::engineArgs(mainClip, 40, 40, 480, 270);
    args.push_back("-wid");
    args.push_back(std::to_string(area));
    Engine e(harness::enginePath(), args);
    const unsigned long id = windowOf(e.pid());
    ASSERT_NE(id, 0u);
    waitGeometry(id, 40, 40, 480, 270);
    Window transientFor = 0;
    XGetTransientForHint(display, id, &transientFor);
    EXPECT_EQ(transientFor, top);
    ASSERT_GE(listener.waitPosition([](int p) { return p >= 5; }, 20000), 5);

    // Double click: full screen, and back.
    size_t from = listener.count();
    harness::run("xdotool mousemove 200 150 click --repeat 2 --delay 80 1");
    ASSERT_GE(listener.waitState("KV_MAIN_FULLSIZE_STATE", 3000, from), 0);
    waitGeometry(id, 0, 0, 1920, 1080);
    from = listener.count();
    harness::run("xdotool mousemove 200 150 click --repeat 2 --delay 80 1");
    const int sync = listener.waitState("KV_PLAYING_MAKESYNC_STATE", 3000, from);
    const int normal = listener.waitState("KV_MAIN_NORMALSIZE_STATE", 3000, from);
    ASSERT_GE(sync, 0);
    ASSERT_GE(normal, 0);
    EXPECT_LT(sync, normal);
    waitGeometry(id, 40, 40, 480, 270);

    // Paused: a double click changes nothing.
    harness::sendCommand(4444, "pause");
    ASSERT_GE(listener.waitState("KV_PAUSED_STATE", 3000), 0);
    from = listener.count();
    harness::run("xdotool mousemove 200 150 click --repeat 2 --delay 80 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_LT(listener.waitState("KV_MAIN_FULLSIZE_STATE", 100, from), 0);

    // The viewer's window goes away (it crashed or was killed): the engine
    // stops as when its own window is destroyed, and ends.
    from = listener.count();
    harness::sendCommand(4444, "pause");
    ASSERT_GE(listener.waitState("KV_PLAYING_STATE", 3000, from), 0);
    from = listener.count();
    XDestroyWindow(display, top);
    XCloseDisplay(display);
    EXPECT_GE(listener.waitState("KV_STOPPED_STATE", 20000, from), 0);
    EXPECT_EQ(e.waitExit(5000), 0);
}

TEST_F(EngineProcessTest, PauseSeekSpeedAndSingleFrames) {
    Engine e(harness::enginePath(), harness::engineArgs(mainClip, 0, 0, 320, 180));
    ASSERT_GE(listener.waitPosition([](int p) { return p >= 5; }, 20000), 5);

    // Pause twice: paused, then playing again; no positions while paused.
    size_t from = listener.count();
    harness::sendCommand(4444, "pause ");  // with a blank: not a command
    harness::sendCommand(4444, "pause");
    ASSERT_GE(listener.waitState("KV_PAUSED_STATE", 3000, from), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const int pausedAt = listener.lastPosition();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(listener.lastPosition(), pausedAt);
    from = listener.count();
    harness::sendCommand(4444, "pause");
    ASSERT_GE(listener.waitState("KV_PLAYING_STATE", 3000, from), 0);
    EXPECT_GE(listener.waitPosition([&](int p) { return p > pausedAt; }, 3000, from), 0);

    // Seek to 3000 ms: the first position after it is frame 90.
    from = listener.count();
    harness::sendCommand(4444, "seek 3000");
    const int landed = listener.waitPosition([](int p) { return p >= 85; }, 3000, from);
    EXPECT_GE(landed, 88);
    EXPECT_LE(landed, 92);

    // Speed: every second picture at the first fast level, back with a resync.
    from = listener.count();
    harness::sendCommand(4444, "speedUp");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::vector<int> fast;
    for (auto& r : listener.all())
        if (r.port == 7777) fast.push_back(std::atoi(r.text.c_str()));
    ASSERT_GE(fast.size(), 6u);
    EXPECT_EQ(fast[fast.size() - 1] - fast[fast.size() - 2], 2);
    from = listener.count();
    harness::sendCommand(4444, "speedDown");
    EXPECT_GE(listener.waitState("KV_PLAYING_MAKESYNC_STATE", 3000, from), 0);

    // Single frames: each step reports the oldest picture and shows the next.
    // Play goes on until the first step, so a report of that play may still
    // arrive after the step was sent: a step's position is the highest one
    // reported after it.
    const auto step = [&] {
        const size_t before = listener.count();
        harness::sendCommand(4444, "oneFrame");
        if (listener.waitPosition([](int) { return true; }, 3000, before) < 0) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        int highest = -1;
        const std::vector<harness::Report> reports = listener.all();
        for (size_t i = before; i < reports.size(); ++i)
            if (reports[i].port == 7777 && !reports[i].text.empty() &&
                isdigit(static_cast<unsigned char>(reports[i].text[0])))
                highest = std::max(highest, std::atoi(reports[i].text.c_str()));
        return highest;
    };
    from = listener.count();
    harness::sendCommand(4444, "preOneFrame");
    ASSERT_GE(listener.waitState("KV_PLAYING_ONESHOT_STATE", 3000, from), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // the queue refills
    const int first = step();
    ASSERT_GE(first, 0);
    int second = step();
    EXPECT_EQ(second - first, 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(listener.lastPosition(), second) << "single-frame mode stays paused";

    // Uncovering the window (hidden and shown again) repaints the picture
    // that is shown, without taking any from the queue.
    if (haveX11()) {
        const int onScreen = indexOnScreen(0, 0, 320, 180);
        EXPECT_EQ(onScreen, second + 1) << "the step leaves the next picture on screen";
        for (int i = 0; i < 3; ++i) {
            harness::sendCommand(4444, "hide");
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            harness::sendCommand(4444, "show");
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(indexOnScreen(0, 0, 320, 180), onScreen);
        EXPECT_EQ(listener.lastPosition(), second);
        from = listener.count();
        harness::sendCommand(4444, "oneFrame");
        EXPECT_EQ(listener.waitPosition([](int) { return true; }, 3000, from), second + 2);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(indexOnScreen(0, 0, 320, 180), second + 3);
        second += 2;
    }

    // A capture while stepping saves the oldest queued picture.
    const std::string shot = dir->file("step.bmp");
    from = listener.count();
    harness::sendCommand(4444, "capture \"" + shot + "\"");
    ASSERT_GE(listener.waitState("KV_MAIN_CAPTURED_STATE", 3000, from), 0);
    const int captured = fixture::readFrameIndexFromFile(shot);
    EXPECT_GE(captured, second + 2);
    EXPECT_LE(captured, second + 3);

    from = listener.count();
    harness::sendCommand(4444, "playnormal");
    const int sync = listener.waitState("KV_PLAYING_MAKESYNC_STATE", 3000, from);
    const int playing = listener.waitState("KV_PLAYING_STATE", 3000, from);
    ASSERT_GE(sync, 0);
    EXPECT_GT(playing, sync);
    EXPECT_GE(listener.waitPosition([&](int p) { return p > second + 5; }, 3000, from), 0);
}

TEST_F(EngineProcessTest, CaptureSavesTheDrawnPictureInTheNamedFormat) {
    Engine e(harness::enginePath(), harness::engineArgs(mainClip, 0, 0, 640, 360));
    ASSERT_GE(listener.waitPosition([](int p) { return p >= 20; }, 20000), 20);
    for (const char* name : {"snap dir/a_ch0.jpeg", "b_ch0.png", "c_ch0.bmp"}) {
        const std::string path = dir->file(name);
        harness::run("mkdir -p '" + dir->file("snap dir") + "'");
        const size_t from = listener.count();
        const int before = listener.lastPosition();
        harness::sendCommand(4444, "capture \"" + path + "\"");
        ASSERT_GE(listener.waitState("KV_MAIN_CAPTURED_STATE", 3000, from), 0) << name;
        const int after = listener.lastPosition();
        const int index = fixture::readFrameIndexFromFile(path);
        EXPECT_GE(index, before) << name;
        // The capture draws the next queued picture at once, possibly one more
        // when a repaint was already under way.
        EXPECT_LE(index, after + 3) << name;
        fixture::BgrImage image;
        ASSERT_TRUE(fixture::loadImageBgr(path, image));
        EXPECT_EQ(image.width, 640);
    }
    // Brightness through the scaler: the background of the pictures decoded
    // after the command gets lighter (the queue still holds older ones).
    fixture::BgrImage normal, bright;
    ASSERT_TRUE(fixture::loadImageBgr(dir->file("b_ch0.png"), normal));
    double b0, g0, r0, b1 = 0, g1 = 0, r1 = 0;
    fixture::meanColour(normal, {0, 180, 640, 180}, b0, g0, r0);
    harness::sendCommand(4444, "brightness 100");
    for (int attempt = 0; attempt < 8 && g1 <= g0 + 20; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const size_t from = listener.count();
        harness::sendCommand(4444, "capture \"" + dir->file("bright.png") + "\"");
        ASSERT_GE(listener.waitState("KV_MAIN_CAPTURED_STATE", 3000, from), 0);
        ASSERT_TRUE(fixture::loadImageBgr(dir->file("bright.png"), bright));
        fixture::meanColour(bright, {0, 180, 640, 180}, b1, g1, r1);
    }
    EXPECT_GT(g1, g0 + 20);
}

TEST_F(EngineProcessTest, SubEngineOnlyReportsItsEndAndSurvivesAKilledPeer) {
    const std::string rear = make("pair/disp1.avi", 90, 720, 480);
    const std::string front = make("pair/disp0.avi", 90, 720, 480);
    Engine sub(harness::enginePath(), harness::engineArgs(rear, 0, 300, 360, 240));
    Engine main(harness::enginePath(), harness::engineArgs(front, 0, 0, 360, 240));
    ASSERT_GE(listener.waitPosition([](int p) { return p >= 15; }, 20000), 15);
    // The sub engine answers its own port; then it is killed mid-play.
    harness::sendCommand(5555, "pause");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    sub.kill();
    // The front engine plays on to its end although the killed one may have
    // held the shared locks.
    EXPECT_EQ(main.waitExit(8000), 0);
    const auto reports = listener.texts(7777);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), "90");
    // Neither "tot:"/"max:" nor positions come from the sub engine, and its
    // pause is not reported.
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "tot:3000000"), 1);
    EXPECT_EQ(listener.waitState("KV_PAUSED_STATE", 10), -1);

    // Alone, the sub engine's only datagram on 7777 is its end report.
    ReportListener* l = &listener;
    const size_t from = l->count();
    Engine alone(harness::enginePath(), harness::engineArgs(rear, 0, 300, 360, 240));
    EXPECT_EQ(alone.waitExit(8000), 0);
    std::vector<std::string> after;
    const auto all = l->all();
    for (size_t i = from; i < all.size(); ++i)
        if (all[i].port == 7777) after.push_back(all[i].text);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0], "90");
}

TEST_F(EngineProcessTest, BadDatagramsAndBadFiles) {
    const std::string clip = make("bad/disp0.avi", 90, 720, 480);
    Engine e(harness::enginePath(), harness::engineArgs(clip, 0, 0, 320, 180));
    ASSERT_GE(listener.waitPosition([](int p) { return p >= 3; }, 20000), 3);
    harness::sendCommand(4444, "");
    harness::sendCommand(4444, std::string(511, 'x'));
    harness::sendCommand(4444, std::string(4096, 'p'));
    harness::sendCommand(4444, std::string("\0\xff\x01pause\0", 9));
    harness::sendCommand(4444, "volume");
    harness::sendCommand(4444, "move 1 2");
    harness::sendCommand(4444, "capture \"/tmp/no-closing-quote.jpeg");
    // Picture values far outside 0..100 (and beyond any integer) reach the
    // scaler only as values it can use.
    for (const char* value : {"contrast -50", "contrast 715828", "contrast -2147483648",
                              "brightness 2147483647", "brightness -2147483647",
                              "contrast 99999999999999999999", "brightness -99999999999999"}) {
        harness::sendCommand(4444, value);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
    EXPECT_EQ(e.waitExit(8000), 0);
    EXPECT_EQ(listener.texts(7777).back(), "90");

    // A missing or random file ends the engine at once; a truncated one plays
    // what it can and ends.
    Engine missing(harness::enginePath(),
                   harness::engineArgs(dir->file("none/disp0.avi"), 0, 0, 320, 180));
    EXPECT_EQ(missing.waitExit(3000), 1);
    ASSERT_TRUE(fixture::makeRandomFile(dir->file("random.avi"), 100000, 3));
    Engine random(harness::enginePath(),
                  harness::engineArgs(dir->file("random.avi"), 0, 0, 320, 180));
    EXPECT_EQ(random.waitExit(3000), 1);
    ASSERT_TRUE(fixture::makeTruncatedCopy(clip, dir->file("cut_disp0.avi"), 0.6));
    const size_t from = listener.count();
    Engine cut(harness::enginePath(),
               harness::engineArgs(dir->file("cut_disp0.avi"), 0, 0, 320, 180));
    EXPECT_EQ(cut.waitExit(8000), 0);
    EXPECT_GE(listener.waitPosition([](int p) { return p == 90; }, 100, from), 0);
}

TEST_F(EngineProcessTest, TwoEnginesSeekIntoStep) {
    if (!haveX11()) GTEST_SKIP() << "needs an X server";
    // The rear engine starts later and trails; a pause, seek and resume sent to
    // both at once brings them to the same picture at the same moment, however
    // long each one's decoding takes and wherever each one's key frames lie
    // (the front has one every 30 pictures, the rear every 30 or every 40).
    harness::run("mkdir -p '" + dir->file("step") + "'");
    const std::string front = make("step/disp0.avi", 300);
    for (int rearGop : {30, 40}) {
        SCOPED_TRACE("rear key frame every " + std::to_string(rearGop));
        fixture::RecordingOptions o;
        o.width = 1280;
        o.height = 720;
        o.frames = 300;
        o.gop = rearGop;
        o.firstIndex = 8000;
        o.path = dir->file("step/disp1_" + std::to_string(rearGop) + ".avi");
        ASSERT_TRUE(fixture::writeRecording(o));
        const size_t start = listener.count();
        Engine main(harness::enginePath(), harness::engineArgs(front, 0, 0, 640, 360));
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        Engine sub(harness::enginePath(), harness::engineArgs(o.path, 700, 0, 640, 360));
        ASSERT_GE(listener.waitPosition([](int p) { return p >= 20; }, 20000, start), 20);
        for (const char* cmd : {"pause", "seek 3000", "pause"}) {
            harness::sendCommand(4444, cmd);
            harness::sendCommand(5555, cmd);
        }
        // Eight screenshots in which both engines show a picture from after
        // the seek; a busy machine may take a while to get there.
        std::vector<int> differences;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (differences.size() < 8 && std::chrono::steady_clock::now() < deadline) {
            const std::string shot = dir->file("pair.png");
            harness::run("import -window root " + shot + " 2>/dev/null");
            const int a = fixture::readFrameIndexFromFile(shot, {0, 0, 640, 360});
            const int b = fixture::readFrameIndexFromFile(shot, {700, 0, 640, 360});
            if (a >= 90 && b >= 8090) differences.push_back(std::abs(a - (b - 8000)));
        }
        ASSERT_EQ(differences.size(), 8u) << "no pictures from after the seek";
        std::sort(differences.begin(), differences.end());
        std::string seen;
        for (int d : differences) seen += std::to_string(d) + " ";
        // Screenshots themselves hold the X server up for a moment and other
        // work loads the machine: one engine may draw a frame or two after the
        // other now and then, which is no fault; the trailing start (five
        // frames here) or a key frame apart would be, on every picture.
        EXPECT_LE(differences[differences.size() / 2], 1) << seen;
    }
}

TEST_F(EngineProcessTest, TakenCommandPortIsRetried) {
    // An old engine still holds the port: the new one plays on and takes the
    // port as soon as it is free.
    const int blocker = harness::bindLoopback(4444);
    ASSERT_GE(blocker, 0);
    Engine e(harness::enginePath(), harness::engineArgs(mainClip, 0, 0, 320, 180));
    ASSERT_GE(listener.waitPosition([](int p) { return p >= 5; }, 20000), 5);
    close(blocker);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    harness::sendCommand(4444, "pause");
    EXPECT_GE(listener.waitState("KV_PAUSED_STATE", 2000), 0);
}

// A port held by another user is no old engine: no command could reach the
// new one, which says so and ends instead of playing out of reach.
TEST_F(EngineProcessTest, CommandPortHeldByAnotherUserEndsTheEngine) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to hold the port as another user";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(1);
        const int fd = harness::bindLoopback(4444);
        const char held = fd >= 0 ? 'y' : 'n';
        if (write(ready[1], &held, 1) != 1) _exit(1);
        sleep(120);
        _exit(0);
    }
    ASSERT_GT(child, 0);
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    close(ready[1]);
    ASSERT_EQ(held, 'y');

    // The clip plays 6 s; the engine gives up the port after 2 s.
    const std::string errors = dir->file("foreign-port.txt");
    Engine e(harness::enginePath(), harness::engineArgs(mainClip, 0, 0, 320, 180), {}, errors);
    const int code = e.waitExit(30000);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(code, 3);
    std::ifstream in(errors);
    const std::string said((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(said.find("command port 4444 is held by another user"), std::string::npos) << said;
    // The viewer hears that the player stopped; the recording did not end.
    EXPECT_GE(listener.waitState("KV_STOPPED_STATE", 3000), 0);
    EXPECT_LT(listener.waitPosition([](int p) { return p >= 180; }, 10), 0);
}

// Resident memory of a process in MB.
long residentMb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6) / 1024;
    return -1;
}

TEST_F(EngineProcessTest, MoveIsLimitedToWhatTheScreensShow) {
    if (!haveX11()) GTEST_SKIP() << "needs an X server";
    Engine e(harness::enginePath(), harness::engineArgs(mainClip, 0, 0, 320, 180));
    const unsigned long id = windowOf(e.pid());
    ASSERT_NE(id, 0u);
    ASSERT_GE(listener.waitPosition([](int p) { return p >= 5; }, 20000), 5);
    const long normal = residentMb(e.pid());

    // Watches the engine's memory for a while; it is ended at once should it
    // grow without bound.
    auto peakWhile = [&](int ms) {
        long peak = 0;
        const auto end = harness::Clock::now() + std::chrono::milliseconds(ms);
        while (harness::Clock::now() < end) {
            peak = std::max(peak, residentMb(e.pid()));
            if (peak > 1500) {
                e.kill();
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return peak;
    };
    harness::sendCommand(4444, "move 0 0 16000 16000");
    // The screen of the test's X server is 1920x1080.
    EXPECT_TRUE(waitGeometry(id, 0, 0, 1920, 1080));
    EXPECT_LT(peakWhile(2000), normal + 700);

    // A size with nothing to show, then a seek: no picture is made meanwhile.
    harness::sendCommand(4444, "move 0 0 2 1500000000");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    harness::sendCommand(4444, "seek 1000");
    EXPECT_LT(peakWhile(2000), normal + 700);
    ASSERT_EQ(e.waitExit(0), -1) << "the engine has ended";

    const size_t from = listener.count();
    harness::sendCommand(4444, "move 10 20 320 180");
    EXPECT_TRUE(waitGeometry(id, 10, 20, 320, 180));
    EXPECT_GE(listener.waitPosition([](int p) { return p >= 30; }, 20000, from), 30);
}

TEST_F(EngineProcessTest, CommandsFromAnotherUsersSocketAreIgnored) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to send as another user";
    Engine e(harness::enginePath(), harness::engineArgs(mainClip, 0, 0, 320, 180));
    ASSERT_GE(listener.waitPosition([](int p) { return p >= 5; }, 20000), 5);
    const std::string shot = dir->file("foreign.png");
    const pid_t child = fork();
    if (child == 0) {
        // Another local user: its socket stays open while the engine looks.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(1);
        const int fd = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(4444);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (const std::string& text : {std::string("pause"), "capture \"" + shot + "\""})
            sendto(fd, text.data(), text.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
        sleep(3);
        _exit(0);
    }
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_LT(listener.waitState("KV_PAUSED_STATE", 10), 0);
    EXPECT_LT(listener.waitState("KV_MAIN_CAPTURED_STATE", 10), 0);
    EXPECT_NE(access(shot.c_str(), F_OK), 0);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    // The own user's commands are taken.
    harness::sendCommand(4444, "pause");
    EXPECT_GE(listener.waitState("KV_PAUSED_STATE", 3000), 0);
}

// What the sound device would play, written by SDL's disk driver.
std::vector<int16_t> readSamples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<int16_t> s(bytes.size() / 2);
    std::memcpy(s.data(), bytes.data(), s.size() * 2);
    return s;
}

int peakOf(const std::vector<int16_t>& s, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i)
        peak = std::max(peak, std::abs(int(s[i])));
    return peak;
}

// The samples heard once there are more than `count`: the device writes them
// as they play, later on a busy machine.
std::vector<int16_t> samplesBeyond(const std::string& path, size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::vector<int16_t> s = readSamples(path);
    while (s.size() <= count && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        s = readSamples(path);
    }
    return s;
}

TEST_F(EngineProcessTest, SoundFollowsVolumeMuteAndPause) {
    // The device holds up to ten 256 ms buffers: a change is heard once what
    // was queued before it has played. Half a second after that is looked at.
    const size_t queued = 10 * 2048 + 8000 / 2;
    const size_t looked = 4000;
    const std::string clip = make("sound_disp0.avi", 600, 320, 240, 20000);
    const std::string out = dir->file("heard.raw");
    Engine e(harness::enginePath(), harness::engineArgs(clip, 0, 0, 320, 240, 100),
             {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + out});
    ASSERT_GE(listener.waitPosition([](int p) { return p >= 40; }, 20000), 40);
    // "-vol" above 78 is capped at 78: gain 0.98926.
    auto s = readSamples(out);
    EXPECT_EQ(peakOf(s, 0, s.size()), 19785);

    size_t mark = readSamples(out).size();
    harness::sendCommand(4444, "volume 100");  // not capped at run time: gain 1.55741
    s = samplesBeyond(out, mark + queued + looked);
    ASSERT_GT(s.size(), mark + queued + looked);
    EXPECT_EQ(peakOf(s, mark + queued, s.size()), 31148);

    mark = s.size();
    const int positionAtMute = listener.lastPosition();
    harness::sendCommand(4444, "mute");
    s = samplesBeyond(out, mark + queued + looked);
    ASSERT_GT(s.size(), mark + queued + looked);
    EXPECT_EQ(peakOf(s, mark + queued, s.size()), 0) << "muted";
    EXPECT_GT(listener.waitPosition([&](int p) { return p > positionAtMute + 30; }, 20000),
              positionAtMute + 30)
        << "pictures go on while muted";

    mark = s.size();
    harness::sendCommand(4444, "mute");
    s = samplesBeyond(out, mark + queued + looked);
    ASSERT_GT(s.size(), mark + queued + looked);
    EXPECT_EQ(peakOf(s, mark + queued, s.size()), 31148) << "sound again";

    // Pausing stops the sound at once: the device drops what it holds and
    // plays only the one buffer that was being filled.
    const size_t reportFrom = listener.count();
    harness::sendCommand(4444, "pause");
    ASSERT_GE(listener.waitState("KV_PAUSED_STATE", 20000, reportFrom), 0);
    mark = readSamples(out).size();
    const size_t handedOver = 2048 + 4096 + 8000 / 4;  // one buffer, file buffering, slack
    s = samplesBeyond(out, mark + handedOver + looked);
    ASSERT_GT(s.size(), mark + handedOver + looked);
    EXPECT_EQ(peakOf(s, mark + handedOver, s.size()), 0) << "paused";
}

}  // namespace
