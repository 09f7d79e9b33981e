// The engine as the viewer meets it: a real process on a recording, driven by
// command datagrams and followed through its reports and its window.
// Commands and reports are spelled out as they go on the wire, not taken from
// the shared protocol constants, so that a change to those texts shows here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "AnotherUser.h"
#include "EngineHarness.h"
#include "FixtureImage.h"
#include "FixtureWriter.h"
#include "ScreenGrab.h"
#include "TestDir.h"
#include "TestTiming.h"

// Last: Xlib defines macros (None, Status, ...) that clash with other names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using harness::Engine;
using harness::indicesOnScreen;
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

int indexOnScreen(int x, int y, int w, int h) { return indicesOnScreen({{x, y, w, h}})[0]; }

// 60 s at 640x360, made once: long enough for a test that waits on a busy
// machine between its steps not to see the recording end meanwhile.
std::string longClipPath;
const std::string& longClip() {
    if (longClipPath.empty()) longClipPath = make("long/disp0.avi", 1800, 640, 360);
    return longClipPath;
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
        longClipPath.clear();
    }
    void SetUp() override { ASSERT_TRUE(listener.ok()) << "report ports are taken"; }
    ReportListener listener;
};

TEST_F(EngineProcessTest, PlaysToTheEndReportingAsTheMainEngine) {
    const std::string clip = make("short/disp0.avi", 45, 720, 480);
    Engine e(harness::enginePath(), harness::engineArgs(clip, 50, 60, 360, 240));
    ASSERT_EQ(e.waitExit(10000), 0);

    const auto reports = listener.texts(protocol::kPositionReportPort);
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
    const auto states = listener.texts(protocol::kStateReportPort);
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front(), "KV_PLAYING_STATE");
    // The end of the recording is no stop: the viewer moves on by the end report.
    EXPECT_EQ(std::count(states.begin(), states.end(), "KV_STOPPED_STATE"), 0);
}

// Judged by what the window and the reports show, each waited for: on a busy
// machine the engine may take seconds for any of it, and it plays a recording
// long enough not to end meanwhile.
TEST_F(EngineProcessTest, WindowStandsAtItsRectangleAndFollowsMove) {
    if (!haveX11()) GTEST_SKIP() << "needs an X server";
    Engine e(harness::enginePath(), harness::engineArgs(longClip(), 100, 80, 640, 360));
    const unsigned long id = windowOf(e.pid(), 60000);
    ASSERT_NE(id, 0u) << "no engine window (exit code " << e.waitExit(0) << ")";
    waitGeometry(id, 100, 80, 640, 360, 60000);
    ASSERT_GE(listener.waitPosition([](int p) { return p >= 10; }, 60000), 10);
    // Paused, the picture on screen is the recording, unstretched at the
    // window's size, and it is the last one reported.
    harness::sendCommand(protocol::kFrontCommandPort, "pause");
    ASSERT_GE(listener.waitState("KV_PAUSED_STATE", 30000), 0);
    int shown = -1;
    const auto settled = harness::Clock::now() + std::chrono::seconds(30);
    while ((shown = indexOnScreen(100, 80, 640, 360)) != listener.lastPosition() &&
           harness::Clock::now() < settled)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_GE(shown, 10);
    EXPECT_EQ(shown, listener.lastPosition());

    harness::sendCommand(protocol::kFrontCommandPort, "move 300 200 0 0");
    waitGeometry(id, 300, 200, 640, 360, 30000);
    harness::sendCommand(protocol::kFrontCommandPort, "move 20 30 320 180");
    waitGeometry(id, 20, 30, 320, 180, 30000);
    // The picture is rebuilt for the new size: a capture has that size.
    const std::string shot = dir->file("moved.png");
    size_t from = listener.count();
    harness::sendCommand(protocol::kFrontCommandPort, "capture \"" + shot + "\"");
    ASSERT_GE(listener.waitState("KV_MAIN_CAPTURED_STATE", 30000, from), 0);
    fixture::BgrImage image;
    ASSERT_TRUE(fixture::loadImageBgr(shot, image));
    EXPECT_EQ(image.width, 320);
    EXPECT_EQ(image.height, 180);
    EXPECT_EQ(fixture::readFrameIndexFromFile(shot), shown);

    from = listener.count();
    harness::sendCommand(protocol::kFrontCommandPort, "pause");
    ASSERT_GE(listener.waitPosition([&](int p) { return p > shown; }, 30000, from), 0);
    harness::sendCommand(protocol::kFrontCommandPort, "hide");
    auto viewableWithin = [&](bool viewable) {
        const auto end = harness::Clock::now() + std::chrono::seconds(30);
        while (geometryOf(id).viewable != viewable && harness::Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return geometryOf(id).viewable == viewable;
    };
    EXPECT_TRUE(viewableWithin(false));
    // Hidden: no picture leaves the queue, so the reported position stays
    // (one picture may have been on its way).
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const int hiddenAt = listener.lastPosition();
    EXPECT_TRUE(harness::holdsFor(600, [&] { return listener.lastPosition() <= hiddenAt + 1; }))
        << listener.lastPosition() << " after " << hiddenAt;
    from = listener.count();
    harness::sendCommand(protocol::kFrontCommandPort, "show");
    EXPECT_TRUE(viewableWithin(true));
    EXPECT_GE(listener.waitPosition([&](int p) { return p > hiddenAt + 3; }, 30000, from), 0);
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
    auto args = harness::engineArgs(longClip(), 40, 40, 480, 270);
    args.push_back("-wid");
    args.push_back(std::to_string(area));
    Engine e(harness::enginePath(), args);
    const unsigned long id = windowOf(e.pid(), 60000);
    ASSERT_NE(id, 0u);
    waitGeometry(id, 40, 40, 480, 270, 60000);
    Window transientFor = 0;
    XGetTransientForHint(display, id, &transientFor);
    EXPECT_EQ(transientFor, top);
    ASSERT_GE(listener.waitPosition([](int p) { return p >= 5; }, 60000), 5);

    // Double click: full screen, and back.
    size_t from = listener.count();
    harness::run("xdotool mousemove 200 150 click --repeat 2 --delay 80 1");
    ASSERT_GE(listener.waitState("KV_MAIN_FULLSIZE_STATE", 30000, from), 0);
    waitGeometry(id, 0, 0, 1920, 1080, 30000);
    from = listener.count();
    harness::run("xdotool mousemove 200 150 click --repeat 2 --delay 80 1");
    const int sync = listener.waitState("KV_PLAYING_MAKESYNC_STATE", 30000, from);
    const int normal = listener.waitState("KV_MAIN_NORMALSIZE_STATE", 30000, from);
    ASSERT_GE(sync, 0);
    ASSERT_GE(normal, 0);
    EXPECT_LT(sync, normal);
    waitGeometry(id, 40, 40, 480, 270, 30000);

    // Paused: a double click changes nothing.
    harness::sendCommand(protocol::kFrontCommandPort, "pause");
    ASSERT_GE(listener.waitState("KV_PAUSED_STATE", 30000), 0);
    from = listener.count();
    harness::run("xdotool mousemove 200 150 click --repeat 2 --delay 80 1");
    EXPECT_TRUE(harness::holdsFor(
        500, [&] { return listener.waitState("KV_MAIN_FULLSIZE_STATE", 0, from) < 0; }));

    // The viewer's window goes away (it crashed or was killed): the engine
    // stops as when its own window is destroyed, and ends as one whose owner
    // is missing at the start does.
    from = listener.count();
    harness::sendCommand(protocol::kFrontCommandPort, "pause");
    ASSERT_GE(listener.waitState("KV_PLAYING_STATE", 30000, from), 0);
    from = listener.count();
    XDestroyWindow(display, top);
    XCloseDisplay(display);
    EXPECT_GE(listener.waitState("KV_STOPPED_STATE", 20000, from), 0);
    EXPECT_EQ(e.waitExit(20000), 1);
}

TEST_F(EngineProcessTest, PauseSeekSpeedAndSingleFrames) {
    Engine e(harness::enginePath(), harness::engineArgs(mainClip, 0, 0, 320, 180));
    ASSERT_GE(listener.waitPosition([](int p) { return p >= 5; }, 20000), 5);

    // Pause twice: paused, then playing again; no positions while paused.
    size_t from = listener.count();
    harness::sendCommand(protocol::kFrontCommandPort, "pause ");  // with a blank: not a command
    harness::sendCommand(protocol::kFrontCommandPort, "pause");
    ASSERT_GE(listener.waitState("KV_PAUSED_STATE", 3000, from), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const int pausedAt = listener.lastPosition();
    EXPECT_TRUE(harness::holdsFor(400, [&] { return listener.lastPosition() == pausedAt; }));
    from = listener.count();
    harness::sendCommand(protocol::kFrontCommandPort, "pause");
    ASSERT_GE(listener.waitState("KV_PLAYING_STATE", 3000, from), 0);
    EXPECT_GE(listener.waitPosition([&](int p) { return p > pausedAt; }, 3000, from), 0);

    // Seek to 3000 ms: the first position after it is frame 90.
    from = listener.count();
    harness::sendCommand(protocol::kFrontCommandPort, "seek 3000");
    const int landed = listener.waitPosition([](int p) { return p >= 85; }, 3000, from);
    EXPECT_GE(landed, 88);
    EXPECT_LE(landed, 92);

    // Speed: every second picture at the first fast level, back with a resync.
    from = listener.count();
    harness::sendCommand(protocol::kFrontCommandPort, "speedUp");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::vector<int> fast;
    for (auto& r : listener.all())
        if (r.port == protocol::kPositionReportPort) fast.push_back(std::atoi(r.text.c_str()));
    ASSERT_GE(fast.size(), 6u);
    EXPECT_EQ(fast[fast.size() - 1] - fast[fast.size() - 2], 2);
    from = listener.count();
    harness::sendCommand(protocol::kFrontCommandPort, "speedDown");
    EXPECT_GE(listener.waitState("KV_PLAYING_MAKESYNC_STATE", 3000, from), 0);
    // The viewer's answer: every picture from the position on again.
    const std::string resync = "seek " + std::to_string(int(listener.lastPosition() * 33.33333));
    for (const std::string& command : {std::string("pause"), resync, std::string("pause")})
        harness::sendCommand(protocol::kFrontCommandPort, command);

    // Single frames: each step reports the oldest picture and shows the next.
    // Play goes on until the first step, so a report of that play may still
    // arrive after the step was sent: a step's position is the highest one
    // reported after it.
    const auto step = [&] {
        const size_t before = listener.count();
        harness::sendCommand(protocol::kFrontCommandPort, "oneFrame");
        if (listener.waitPosition([](int) { return true; }, 3000, before) < 0) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        int highest = -1;
        const std::vector<harness::Report> reports = listener.all();
        for (size_t i = before; i < reports.size(); ++i)
            if (reports[i].port == protocol::kPositionReportPort && !reports[i].text.empty() &&
                isdigit(static_cast<unsigned char>(reports[i].text[0])))
                highest = std::max(highest, std::atoi(reports[i].text.c_str()));
        return highest;
    };
    from = listener.count();
    harness::sendCommand(protocol::kFrontCommandPort, "preOneFrame");
    ASSERT_GE(listener.waitState("KV_PLAYING_ONESHOT_STATE", 3000, from), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // the queue refills
    const int first = step();
    ASSERT_GE(first, 0);
    int second = step();
    EXPECT_EQ(second - first, 2);
    EXPECT_TRUE(harness::holdsFor(300, [&] { return listener.lastPosition() == second; }))
        << "single-frame mode stays paused";

    // Uncovering the window (hidden and shown again) repaints the picture
    // that is shown, without taking any from the queue.
    if (haveX11()) {
        const int onScreen = indexOnScreen(0, 0, 320, 180);
        EXPECT_EQ(onScreen, second + 1) << "the step leaves the next picture on screen";
        for (int i = 0; i < 3; ++i) {
            harness::sendCommand(protocol::kFrontCommandPort, "hide");
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            harness::sendCommand(protocol::kFrontCommandPort, "show");
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        EXPECT_TRUE(harness::holdsFor(200, [&] {
            return indexOnScreen(0, 0, 320, 180) == onScreen && listener.lastPosition() == second;
        }));
        from = listener.count();
        harness::sendCommand(protocol::kFrontCommandPort, "oneFrame");
        EXPECT_EQ(listener.waitPosition([](int) { return true; }, 3000, from), second + 2);
        EXPECT_TRUE(
            harness::waitUntil([&] { return indexOnScreen(0, 0, 320, 180) == second + 3; }, 10000))
            << indexOnScreen(0, 0, 320, 180);
        second += 2;
    }

    // A capture while stepping saves the picture on screen.
    const std::string shot = dir->file("step.bmp");
    from = listener.count();
    harness::sendCommand(protocol::kFrontCommandPort, "capture \"" + shot + "\"");
    ASSERT_GE(listener.waitState("KV_MAIN_CAPTURED_STATE", 3000, from), 0);
    EXPECT_EQ(fixture::readFrameIndexFromFile(shot), second + 1);

    from = listener.count();
    harness::sendCommand(protocol::kFrontCommandPort, "playnormal");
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
        harness::sendCommand(protocol::kFrontCommandPort, "capture \"" + path + "\"");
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
    // Brightness: the background of the pictures shown after the command
    // gets lighter.
    fixture::BgrImage normal, bright;
    ASSERT_TRUE(fixture::loadImageBgr(dir->file("b_ch0.png"), normal));
    double b0, g0, r0, b1 = 0, g1 = 0, r1 = 0;
    fixture::meanColour(normal, {0, 180, 640, 180}, b0, g0, r0);
    harness::sendCommand(protocol::kFrontCommandPort, "brightness 100");
    for (int attempt = 0; attempt < 8 && g1 <= g0 + 20; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const size_t from = listener.count();
        harness::sendCommand(protocol::kFrontCommandPort,
                             "capture \"" + dir->file("bright.png") + "\"");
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
    harness::sendCommand(protocol::kRearCommandPort, "pause");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    sub.kill();
    // The front engine plays on to its end although the killed one may have
    // held the shared locks.
    EXPECT_EQ(main.waitExit(8000), 0);
    const auto reports = listener.texts(protocol::kPositionReportPort);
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
        if (all[i].port == protocol::kPositionReportPort) after.push_back(all[i].text);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0], "90");
}

TEST_F(EngineProcessTest, BadDatagramsAndBadFiles) {
    const std::string clip = make("bad/disp0.avi", 90, 720, 480);
    Engine e(harness::enginePath(), harness::engineArgs(clip, 0, 0, 320, 180));
    ASSERT_GE(listener.waitPosition([](int p) { return p >= 3; }, 20000), 3);
    harness::sendCommand(protocol::kFrontCommandPort, "");
    harness::sendCommand(protocol::kFrontCommandPort, std::string(511, 'x'));
    harness::sendCommand(protocol::kFrontCommandPort, std::string(4096, 'p'));
    harness::sendCommand(protocol::kFrontCommandPort, std::string("\0\xff\x01pause\0", 9));
    harness::sendCommand(protocol::kFrontCommandPort, "volume");
    harness::sendCommand(protocol::kFrontCommandPort, "move 1 2");
    harness::sendCommand(protocol::kFrontCommandPort, "capture \"/tmp/no-closing-quote.jpeg");
    // Picture values far outside 0..100 (and beyond any integer) reach the
    // scaler only as values it can use.
    for (const char* value : {"contrast -50", "contrast 715828", "contrast -2147483648",
                              "brightness 2147483647", "brightness -2147483647",
                              "contrast 99999999999999999999", "brightness -99999999999999"}) {
        harness::sendCommand(protocol::kFrontCommandPort, value);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
    EXPECT_EQ(e.waitExit(8000), 0);
    EXPECT_EQ(listener.texts(protocol::kPositionReportPort).back(), "90");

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

// ---- Two engines, front and rear, as the viewer drives them.

constexpr int kRearOffset = 8000;  // the rear recordings paint indices from here
const fixture::PictureRect kFrontArea{0, 0, 320, 180};
const fixture::PictureRect kRearArea{400, 0, 320, 180};

// The front and rear pictures of one moment (the rear without its offset).
struct Pair {
    int front = -1;
    int rear = -1;
    bool valid() const { return front >= 0 && rear >= 0; }
    int apart() const { return std::abs(front - rear); }
};

Pair pairOf(int front, int rear) { return {front, rear < 0 ? -1 : rear - kRearOffset}; }

// What both engines show, from one grab of the screen.
Pair pairOnScreen() {
    const std::vector<int> i = indicesOnScreen({kFrontArea, kRearArea});
    return pairOf(i[0], i[1]);
}

// Waits until both show the same pictures in two grabs in a row.
Pair settledPairOnScreen() {
    Pair last = pairOnScreen(), now;
    const auto end = harness::Clock::now() + std::chrono::seconds(30);
    while (harness::Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        now = pairOnScreen();
        if (now.valid() && now.front == last.front && now.rear == last.rear) return now;
        last = now;
    }
    return now;
}

// Both engines capture what they show, asked at one moment as the viewer
// asks them; the indices painted in the two files.
Pair captureBoth(ReportListener& listener, const std::string& name) {
    const auto [front, rear] = harness::captureBoth(listener, dir->file(name + "_ch0.bmp"),
                                                    dir->file(name + "_ch1.bmp"), 20000);
    return pairOf(front, rear);
}

// Recordings of 30 s: front with a key frame every 30 pictures, rear every
// `rearGop`, at a size a busy machine plays at full speed.
std::pair<std::string, std::string> pairClips(int rearGop) {
    harness::run("mkdir -p '" + dir->file("pair2") + "'");
    auto clip = [](const std::string& name, int gop, int firstIndex) {
        fixture::RecordingOptions o;
        o.path = dir->file("pair2/" + name);
        if (access(o.path.c_str(), R_OK) == 0) return o.path;
        o.width = 640;
        o.height = 360;
        o.frames = 900;
        o.gop = gop;
        o.firstIndex = firstIndex;
        EXPECT_TRUE(fixture::writeRecording(o));
        return o.path;
    };
    return {clip("disp0.avi", 30, 0),
            clip("disp1_" + std::to_string(rearGop) + ".avi", rearGop, kRearOffset)};
}

// The two engines started as the viewer starts them: the front one, then,
// once it listens, the rear one; once the front one plays, the viewer's
// commands that bring both to the first picture at one moment.
struct EnginePair {
    explicit EnginePair(int rearGop) {
        const auto clips = pairClips(rearGop);
        front = std::make_unique<Engine>(
            harness::enginePath(), harness::engineArgs(clips.first, kFrontArea.x, kFrontArea.y,
                                                       kFrontArea.width, kFrontArea.height));
        EXPECT_TRUE(harness::waitPortBound(protocol::kFrontCommandPort, 20000));
        rear = std::make_unique<Engine>(harness::enginePath(),
                                        harness::engineArgs(clips.second, kRearArea.x, kRearArea.y,
                                                            kRearArea.width, kRearArea.height));
        EXPECT_TRUE(harness::waitPortBound(protocol::kRearCommandPort, 20000));
    }
    static void startTogether() {
        for (const char* command : {"pause", "seek 0", "pause"}) harness::sendToBoth(command);
    }
    std::unique_ptr<Engine> front, rear;
};

enum class Moment { Start, Seek, Resume, SpeedChange };

struct InStepCase {
    const char* name;
    Moment moment;
    bool holdFront;  // which engine is held up for 2 s (SIGSTOP) at that moment
    int rearGop;
};

class TwoEnginesInStep : public EngineProcessTest,
                         public ::testing::WithParamInterface<InStepCase> {};

// Front and rear at most a frame apart within a second of a start, seek,
// resume or speed change, however late one engine gets there: held up for
// two seconds at that moment, it passes over what it is late for.
TEST_P(TwoEnginesInStep, WithinASecondOfTheMomentHoweverLateOneEngineIs) {
    if (!haveX11()) GTEST_SKIP() << "needs an X server";
    // How soon a held engine catches up is a matter of speed.
    if (testTiming::threadSanitizer) GTEST_SKIP() << testTiming::leftToTheOrdinaryBuild;
    const InStepCase& c = GetParam();
    EnginePair engines(c.rearGop);
    Engine& held = c.holdFront ? *engines.front : *engines.rear;
    int from = 0;                                // the checks want pictures from this one on
    if (c.moment == Moment::Start) held.hold();  // still starting
    auto heldSince = harness::Clock::now();
    ASSERT_GE(listener.waitState("KV_PLAYING_STATE", 20000), 0);
    EnginePair::startTogether();
    if (c.moment != Moment::Start) {
        ASSERT_GE(listener.waitPosition([](int p) { return p >= 45; }, 30000), 45);
        switch (c.moment) {
            case Moment::Seek:
                // The seek slider while playing.
                for (const char* command : {"pause", "seek 10000", "pause"})
                    harness::sendToBoth(command);
                from = 300;
                break;
            case Moment::Resume: {
                // Counted before the command: a quick engine reports before
                // the line after the send runs.
                const size_t at = listener.count();
                harness::sendToBoth("pause");
                ASSERT_GE(listener.waitState("KV_PAUSED_STATE", 10000, at), 0);
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                from = std::max(0, listener.lastPosition());
                harness::sendToBoth("pause");
                break;
            }
            case Moment::SpeedChange: {
                harness::sendToBoth("speedUp");
                std::this_thread::sleep_for(std::chrono::milliseconds(1000));
                from = listener.lastPosition();
                harness::sendToBoth("speedDown");
                // The viewer's answer to the engines' request to get in step.
                const std::string seek = "seek " + std::to_string(int(from * 33.33333));
                for (const std::string& command :
                     {std::string("pause"), seek, std::string("pause")})
                    harness::sendToBoth(command);
                break;
            }
            case Moment::Start:
                break;
        }
        held.hold();
        heldSince = harness::Clock::now();
    }
    std::this_thread::sleep_until(heldSince + std::chrono::seconds(2));
    held.release();
    std::this_thread::sleep_for(std::chrono::seconds(1));

    // Playing: what the screen shows and what both engines capture.
    std::vector<int> onScreen;
    std::string seen;
    for (int i = 0; i < 3; ++i) {
        const Pair shown = pairOnScreen();
        const Pair captured = captureBoth(listener, "playing" + std::to_string(i));
        seen += "screen " + std::to_string(shown.front) + "/" + std::to_string(shown.rear) +
                ", captured " + std::to_string(captured.front) + "/" +
                std::to_string(captured.rear) + "; ";
        if (shown.valid()) onScreen.push_back(shown.apart());
        ASSERT_TRUE(captured.valid()) << seen;
        EXPECT_GE(captured.front, from) << seen;
        EXPECT_LE(captured.apart(), 1) << seen;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ASSERT_FALSE(onScreen.empty()) << seen;
    std::sort(onScreen.begin(), onScreen.end());
    EXPECT_LE(onScreen[onScreen.size() / 2], 1) << seen;

    // Paused: both stand on the picture of the same moment and capture it.
    const size_t at = listener.count();
    harness::sendToBoth("pause");
    ASSERT_GE(listener.waitState("KV_PAUSED_STATE", 10000, at), 0);
    const Pair still = settledPairOnScreen();
    const Pair captured = captureBoth(listener, "paused");
    EXPECT_EQ(still.front, still.rear) << seen;
    EXPECT_EQ(captured.front, still.front);
    EXPECT_EQ(captured.rear, still.rear);
}

const InStepCase inStepCases[] = {
    {"StartWhileTheRearIsStillStarting", Moment::Start, false, 30},
    {"SeekWithTheRearHeld", Moment::Seek, false, 40},
    {"SeekWithTheFrontHeld", Moment::Seek, true, 30},
    {"ResumeWithTheRearHeld", Moment::Resume, false, 40},
    {"SpeedChangeWithTheFrontHeld", Moment::SpeedChange, true, 30},
};
INSTANTIATE_TEST_SUITE_P(Moments, TwoEnginesInStep, ::testing::ValuesIn(inStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A seek while paused (the slider's seek, pause, pause) shows the picture it
// lands on in both engines, which stays until the next step or resume; they
// go on from it.
TEST_F(EngineProcessTest, APausedSeekShowsItsPictureInBothEnginesAndPlayGoesOnFromIt) {
    if (!haveX11()) GTEST_SKIP() << "needs an X server";
    EnginePair engines(40);
    ASSERT_GE(listener.waitState("KV_PLAYING_STATE", 20000), 0);
    EnginePair::startTogether();
    ASSERT_GE(listener.waitPosition([](int p) { return p >= 20; }, 30000), 20);
    size_t from = listener.count();
    harness::sendToBoth("pause");
    ASSERT_GE(listener.waitState("KV_PAUSED_STATE", 10000, from), 0);

    from = listener.count();
    for (const char* command : {"seek 5000", "pause", "pause"}) harness::sendToBoth(command);
    EXPECT_EQ(listener.waitPosition([](int p) { return p >= 140; }, 20000, from), 150);
    Pair shown;
    const auto deadline = harness::Clock::now() + std::chrono::seconds(20);
    while (harness::Clock::now() < deadline &&
           !((shown = pairOnScreen()).front == 150 && shown.rear == 150))
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(shown.front, 150);
    EXPECT_EQ(shown.rear, 150);
    EXPECT_TRUE(harness::holdsFor(500,
                                  [&] {
                                      shown = pairOnScreen();
                                      return shown.front == 150 && shown.rear == 150;
                                  }))
        << "the picture stays, not " << shown.front << "/" << shown.rear;
    Pair captured = captureBoth(listener, "landed");
    EXPECT_EQ(captured.front, 150);
    EXPECT_EQ(captured.rear, 150);

    // A step goes on from it: it reports the next picture and shows the one
    // after that; a capture saves what is shown.
    from = listener.count();
    harness::sendToBoth("oneFrame");
    EXPECT_EQ(listener.waitPosition([](int) { return true; }, 10000, from), 151);
    shown = settledPairOnScreen();
    EXPECT_EQ(shown.front, 152);
    EXPECT_EQ(shown.rear, 152);
    captured = captureBoth(listener, "stepped");
    EXPECT_EQ(captured.front, 152);
    EXPECT_EQ(captured.rear, 152);

    // Normal play goes on from the picture shown.
    from = listener.count();
    harness::sendToBoth("playnormal");
    const int next = listener.waitPosition([](int) { return true; }, 10000, from);
    EXPECT_GT(next, 152);
    EXPECT_LE(next, 160);
}

TEST_F(EngineProcessTest, TakenCommandPortIsRetried) {
    // An old engine still holds the port: the new one plays on and takes the
    // port as soon as it is free.
    const int blocker = harness::bindLoopback(protocol::kFrontCommandPort);
    ASSERT_GE(blocker, 0);
    Engine e(harness::enginePath(), harness::engineArgs(mainClip, 0, 0, 320, 180));
    ASSERT_GE(listener.waitPosition([](int p) { return p >= 5; }, 20000), 5);
    close(blocker);
    ASSERT_TRUE(harness::waitPortBound(protocol::kFrontCommandPort, 20000));
    harness::sendCommand(protocol::kFrontCommandPort, "pause");
    EXPECT_GE(listener.waitState("KV_PAUSED_STATE", 5000), 0);
}

// Started as the viewer starts it while the copy is written: it listens at
// once, shows nothing and says nothing of a picture before its file is there
// whole, then holds its first picture, says it is ready and plays once told.
TEST_F(EngineProcessTest, StartedBeforeItsCopyItWaitsForItThenHoldsItsFirstPicture) {
    const std::string copy = dir->file("awaited/disp0.avi");
    harness::run("mkdir -p \"$(dirname '" + copy + "')\"");
    std::vector<std::string> args = harness::engineArgs(copy, 0, 0, 320, 180);
    args.insert(args.end(), {"-held", "-awaitfile"});
    Engine e(harness::enginePath(), args);
    ASSERT_TRUE(harness::waitPortBound(protocol::kFrontCommandPort, 20000));
    EXPECT_TRUE(harness::holdsFor(500, [&] { return listener.count() == 0; }));
    EXPECT_EQ(e.waitExit(0), -1) << "it waits instead of failing on the missing file";

    // Written under another name and renamed, as the viewer's copies are.
    harness::run("cp '" + mainClip + "' '" + copy + ".part' && mv '" + copy + ".part' '" + copy +
                 "'");
    ASSERT_GE(listener.waitState("KV_MAIN_READY_STATE", 20000), 0);
    EXPECT_TRUE(harness::holdsFor(400, [&] { return listener.lastPosition() < 0; }))
        << "held: no picture shown";
    harness::sendCommand(protocol::kFrontCommandPort, harness::stamped("pause", harness::tickMs()));
    EXPECT_GE(listener.waitPosition([](int p) { return p >= 5; }, 20000), 5);
}

// A port held by another user is no old engine: no command could reach the
// new one, which says so and ends instead of playing out of reach.
TEST_F(EngineProcessTest, CommandPortHeldByAnotherUserEndsTheEngine) {
    if (!another_user::available())
        GTEST_SKIP() << "needs the right to hold the port as another user";
    int code = -1;
    const std::string errors = dir->file("foreign-port.txt");
    {
        another_user::HeldPorts held{protocol::kFrontCommandPort};
        ASSERT_TRUE(held.holding);
        // The clip plays 6 s; the engine gives up the port after 2 s.
        Engine e(harness::enginePath(), harness::engineArgs(mainClip, 0, 0, 320, 180), {}, errors);
        code = e.waitExit(30000);
    }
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
    harness::sendCommand(protocol::kFrontCommandPort, "move 0 0 16000 16000");
    // The screen of the test's X server is 1920x1080.
    EXPECT_TRUE(waitGeometry(id, 0, 0, 1920, 1080));
    EXPECT_LT(peakWhile(2000), normal + 700);

    // A size with nothing to show, then a seek: no picture is made meanwhile.
    harness::sendCommand(protocol::kFrontCommandPort, "move 0 0 2 1500000000");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    harness::sendCommand(protocol::kFrontCommandPort, "seek 1000");
    EXPECT_LT(peakWhile(2000), normal + 700);
    ASSERT_EQ(e.waitExit(0), -1) << "the engine has ended";

    const size_t from = listener.count();
    harness::sendCommand(protocol::kFrontCommandPort, "move 10 20 320 180");
    EXPECT_TRUE(waitGeometry(id, 10, 20, 320, 180));
    EXPECT_GE(listener.waitPosition([](int p) { return p >= 30; }, 20000, from), 30);
}

TEST_F(EngineProcessTest, CommandsFromAnotherUsersSocketAreIgnored) {
    if (!another_user::available()) GTEST_SKIP() << "needs the right to send as another user";
    Engine e(harness::enginePath(), harness::engineArgs(mainClip, 0, 0, 320, 180));
    ASSERT_GE(listener.waitPosition([](int p) { return p >= 5; }, 20000), 5);
    const std::string shot = dir->file("foreign.png");
    // Another local user: its socket stays open while the engine looks.
    another_user::Sender sender({{protocol::kFrontCommandPort, "pause"},
                                 {protocol::kFrontCommandPort, "capture \"" + shot + "\""}});
    ASSERT_TRUE(sender.started());
    EXPECT_TRUE(harness::holdsFor(1500, [&] {
        return listener.waitState("KV_PAUSED_STATE", 0) < 0 &&
               listener.waitState("KV_MAIN_CAPTURED_STATE", 0) < 0;
    }));
    EXPECT_NE(access(shot.c_str(), F_OK), 0);
    sender.stop();
    // The own user's commands are taken.
    harness::sendCommand(protocol::kFrontCommandPort, "pause");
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
    harness::sendCommand(protocol::kFrontCommandPort,
                         "volume 100");  // not capped at run time: gain 1.55741
    s = samplesBeyond(out, mark + queued + looked);
    ASSERT_GT(s.size(), mark + queued + looked);
    EXPECT_EQ(peakOf(s, mark + queued, s.size()), 31148);

    mark = s.size();
    const int positionAtMute = listener.lastPosition();
    harness::sendCommand(protocol::kFrontCommandPort, "mute");
    s = samplesBeyond(out, mark + queued + looked);
    ASSERT_GT(s.size(), mark + queued + looked);
    EXPECT_EQ(peakOf(s, mark + queued, s.size()), 0) << "muted";
    EXPECT_GT(listener.waitPosition([&](int p) { return p > positionAtMute + 30; }, 20000),
              positionAtMute + 30)
        << "pictures go on while muted";

    mark = s.size();
    harness::sendCommand(protocol::kFrontCommandPort, "mute");
    s = samplesBeyond(out, mark + queued + looked);
    ASSERT_GT(s.size(), mark + queued + looked);
    EXPECT_EQ(peakOf(s, mark + queued, s.size()), 31148) << "sound again";

    // Pausing stops the sound at once: the device drops what it holds and
    // plays only the one buffer that was being filled.
    const size_t reportFrom = listener.count();
    harness::sendCommand(protocol::kFrontCommandPort, "pause");
    ASSERT_GE(listener.waitState("KV_PAUSED_STATE", 20000, reportFrom), 0);
    mark = readSamples(out).size();
    const size_t handedOver = 2048 + 4096 + 8000 / 4;  // one buffer, file buffering, slack
    s = samplesBeyond(out, mark + handedOver + looked);
    ASSERT_GT(s.size(), mark + handedOver + looked);
    EXPECT_EQ(peakOf(s, mark + handedOver, s.size()), 0) << "paused";
}

}  // namespace
