// Front and rear in step: how many frames apart the two engines are one
// second after a start and after a seek, with one of them held up for two
// seconds (SIGSTOP) at that moment, as a busy machine may hold it.
//
// Two real engines (KV_MediaPlayer) play a front and a rear recording whose
// frames carry their painted indices (the rear from 8000 on); the bench sends
// the commands the viewer sends, each to both engines with one moment:
//  - start: front engine, then the rear one once the front listens; when the
//    front reports that it plays, "pause", "seek 0", "pause" (the viewer's
//    start sync). The held engine is stopped right after it took its command
//    port (still opening its recording) and let go two seconds later.
//  - seek: once both play, "pause", "seek <ms>", "pause" (the seek slider);
//    the held engine is stopped right after and let go two seconds later.
// One second after the held engine was let go, five samples 200 ms apart:
// the two video areas from one grab of the X screen (what is drawn), and one
// capture of each engine asked at one moment (the picture each one has for
// that moment). Starts and seeks hold the rear and the front in turn.
//
// Run it in a network namespace of its own (it uses the engines' fixed UDP
// ports) under an X server:
//   unshare -n sh -c 'ip link set lo up; xvfb-run -a -s "-screen 0 1920x1080x24" bin/bench_sync'
// Options: --runs N (20 of each), --hold MS (2000), --size WxH of the
// recordings (1280x720), --h264 (H.264 with B-frames instead of MPEG-4),
// --engine PATH (another build's KV_MediaPlayer, to compare).
// The last line gives the median and the worst difference on screen over all
// samples, for starts and for seeks, and the load.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "EngineHarness.h"
#include "FixtureImage.h"
#include "FixtureWriter.h"

// Last: Xlib defines macros (None, Status, ...) that clash with other names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using harness::Clock;
using harness::Engine;
using harness::ReportListener;

constexpr int kRearOffset = 8000;
constexpr int kFrames = 1800;  // 60 s
const fixture::PictureRect kFrontArea{0, 0, 640, 360};
const fixture::PictureRect kRearArea{700, 0, 640, 360};

struct Options {
    int runs = 20;
    int holdMs = 2000;
    int width = 1280;
    int height = 720;
    bool h264 = false;
    std::string engine = harness::enginePath();
};

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five;
    in >> one >> five;
    return one + " " + five;
}

std::string makeDir() {
    char pattern[] = "/tmp/bench-sync-XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? made : "/tmp";
}

// Differences between front and rear, -1 where a side could not be read.
struct Sample {
    int screen = -1;
    int captured = -1;
};

class Bench {
public:
    Bench(const Options& o) : options_(o), dir_(makeDir()) {}
    ~Bench() { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    bool writeRecordings() {
        auto write = [&](const std::string& name, int gop, int firstIndex) {
            fixture::RecordingOptions r;
            r.path = dir_ + "/" + name;
            r.width = options_.width;
            r.height = options_.height;
            r.frames = kFrames;
            r.gop = gop;
            r.firstIndex = firstIndex;
            r.mpeg4Qscale = 4;
            if (options_.h264) {
                r.codec = fixture::VideoCodec::H264;
                r.bFrames = 2;
            }
            std::string error;
            if (!fixture::writeRecording(r, &error)) {
                std::fprintf(stderr, "cannot write %s: %s\n", name.c_str(), error.c_str());
                return std::string();
            }
            return r.path;
        };
        front_ = write("disp0.avi", 30, 0);
        rear_ = write("disp1.avi", 40, kRearOffset);
        return !front_.empty() && !rear_.empty();
    }

    // One start or seek; returns its samples.
    std::vector<Sample> run(bool seek, bool holdFront, int seekMs) {
        ReportListener listener;
        if (!listener.ok()) {
            std::fprintf(stderr, "the report ports are taken\n");
            std::exit(1);
        }
        auto engine = [&](const std::string& file, const fixture::PictureRect& a) {
            return std::make_unique<Engine>(options_.engine,
                                            harness::engineArgs(file, a.x, a.y, a.width, a.height));
        };
        std::unique_ptr<Engine> front = engine(front_, kFrontArea);
        harness::waitPortBound(4444, 30000);
        std::unique_ptr<Engine> rear = engine(rear_, kRearArea);
        harness::waitPortBound(5555, 30000);
        Engine& held = holdFront ? *front : *rear;
        const auto hold = std::chrono::milliseconds(options_.holdMs);
        // A held front engine reports that it plays only once it is let go.
        std::thread releaser;
        if (!seek) {
            held.hold();
            releaser = std::thread([&] {
                std::this_thread::sleep_for(hold);
                held.release();
            });
        }
        const bool playing = listener.waitState("KV_PLAYING_STATE", 30000) >= 0;
        if (playing) {
            for (const char* c : {"pause", "seek 0", "pause"}) harness::sendToBoth(c);
        }
        if (!seek) releaser.join();
        if (!playing) return {};
        if (seek) {
            if (listener.waitPosition([](int p) { return p >= 45; }, 30000) < 0) return {};
            const std::string target = "seek " + std::to_string(seekMs);
            for (const std::string& c : {std::string("pause"), target, std::string("pause")})
                harness::sendToBoth(c);
            held.hold();
            std::this_thread::sleep_for(hold);
            held.release();
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));

        std::vector<Sample> samples;
        for (int i = 0; i < 5; ++i) {
            Sample s;
            const auto [f, r] = onScreen();
            if (f >= 0 && r >= 0) s.screen = std::abs(f - (r - kRearOffset));
            const auto [cf, cr] = captureBoth(listener, i);
            if (cf >= 0 && cr >= 0) s.captured = std::abs(cf - (cr - kRearOffset));
            samples.push_back(s);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return samples;
    }

private:
    std::pair<int, int> onScreen() {
        Display* display = XOpenDisplay(nullptr);
        if (!display) return {-1, -1};
        const int right = kRearArea.x + kRearArea.width;
        const int bottom = std::max(kFrontArea.height, kRearArea.height);
        XImage* image =
            XGetImage(display, DefaultRootWindow(display), 0, 0, right, bottom, AllPlanes, ZPixmap);
        std::pair<int, int> out{-1, -1};
        if (image && image->bits_per_pixel == 32) {
            auto read = [&](const fixture::PictureRect& a) {
                return fixture::readFrameIndex(reinterpret_cast<uint8_t*>(image->data),
                                               image->width, image->height, image->bytes_per_line,
                                               fixture::PixelOrder::BGRA32, a);
            };
            out = {read(kFrontArea), read(kRearArea)};
        }
        if (image) XDestroyImage(image);
        XCloseDisplay(display);
        return out;
    }

    std::pair<int, int> captureBoth(ReportListener& listener, int n) {
        const std::string name = dir_ + "/cap" + std::to_string(n);
        return harness::captureBoth(listener, name + "_ch0.bmp", name + "_ch1.bmp", 10000);
    }

    Options options_;
    std::string dir_;
    std::string front_, rear_;
};

struct Figures {
    std::vector<int> screen, captured;
    int unreadable = 0;
    void add(const std::vector<Sample>& samples) {
        if (samples.empty()) ++unreadable;
        for (const Sample& s : samples) {
            if (s.screen >= 0) screen.push_back(s.screen);
            if (s.captured >= 0) captured.push_back(s.captured);
        }
    }
};

std::string describe(std::vector<int> v) {
    if (v.empty()) return "no samples";
    std::sort(v.begin(), v.end());
    const int within1 = int(std::count_if(v.begin(), v.end(), [](int d) { return d <= 1; }));
    char text[160];
    std::snprintf(text, sizeof text, "median %d, worst %d, %d of %zu samples <= 1 frame",
                  v[v.size() / 2], v.back(), within1, v.size());
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc)
            o.runs = std::atoi(argv[++i]);
        else if (a == "--hold" && i + 1 < argc)
            o.holdMs = std::atoi(argv[++i]);
        else if (a == "--size" && i + 1 < argc)
            std::sscanf(argv[++i], "%dx%d", &o.width, &o.height);
        else if (a == "--h264")
            o.h264 = true;
        else if (a == "--engine" && i + 1 < argc)
            o.engine = argv[++i];
        else {
            std::fprintf(stderr,
                         "usage: %s [--runs N] [--hold MS] [--size WxH] [--h264] [--engine PATH]\n",
                         argv[0]);
            return 2;
        }
    }
    if (!getenv("DISPLAY")) {
        std::fprintf(stderr, "needs an X server (xvfb-run)\n");
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Bench bench(o);
    if (!bench.writeRecordings()) return 1;
    std::printf(
        "engine %s; recordings %dx%d %s, front key frame every 30, rear every 40; "
        "engines held %d ms; %u cores\n",
        o.engine.c_str(), o.width, o.height, o.h264 ? "H.264" : "MPEG-4", o.holdMs,
        std::thread::hardware_concurrency());
    const std::string loadBefore = loadAverage();

    std::mt19937 random(20);
    Figures starts, seeks;
    for (int i = 0; i < o.runs; ++i) {
        const bool holdFront = i % 2 == 1;
        const auto s = bench.run(false, holdFront, 0);
        starts.add(s);
        std::printf("start %2d (%s held):", i + 1, holdFront ? "front" : "rear ");
        for (const Sample& x : s) std::printf(" %d/%d", x.screen, x.captured);
        std::printf("\n");
        std::fflush(stdout);
    }
    for (int i = 0; i < o.runs; ++i) {
        const bool holdFront = i % 2 == 0;
        const int target = 5000 + int(random() % 45000);
        const auto s = bench.run(true, holdFront, target);
        seeks.add(s);
        std::printf("seek %2d to %5d ms (%s held):", i + 1, target, holdFront ? "front" : "rear ");
        for (const Sample& x : s) std::printf(" %d/%d", x.screen, x.captured);
        std::printf("\n");
        std::fflush(stdout);
    }
    const std::string loadAfter = loadAverage();
    std::printf("samples are screen/captured frames apart; -1: unreadable\n");
    std::printf("starts, on screen: %s; captured: %s; runs without samples: %d\n",
                describe(starts.screen).c_str(), describe(starts.captured).c_str(),
                starts.unreadable);
    std::printf("seeks,  on screen: %s; captured: %s; runs without samples: %d\n",
                describe(seeks.screen).c_str(), describe(seeks.captured).c_str(), seeks.unreadable);
    std::vector<int> startScreen = starts.screen, seekScreen = seeks.screen;
    std::sort(startScreen.begin(), startScreen.end());
    std::sort(seekScreen.begin(), seekScreen.end());
    auto median = [](const std::vector<int>& v) { return v.empty() ? -1 : v[v.size() / 2]; };
    auto worst = [](const std::vector<int>& v) { return v.empty() ? -1 : v.back(); };
    std::printf(
        "frames apart 1 s after, one engine held %d ms: starts median %d worst %d, seeks "
        "median %d worst %d (on screen, %d runs each); load %s before, %s after, %u "
        "cores\n",
        o.holdMs, median(startScreen), worst(startScreen), median(seekScreen), worst(seekScreen),
        o.runs, loadBefore.c_str(), loadAfter.c_str(), std::thread::hardware_concurrency());
    return 0;
}
