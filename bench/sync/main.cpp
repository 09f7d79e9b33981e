// Front and rear in step through what users do: how many frames apart the
// two engines are 0.5 s and 1 s after each action, read from one grab of the
// X screen over both video areas.
//
// Two real engines (KV_MediaPlayer) play a front and a rear recording whose
// frames carry their painted indices (the rear from 8000 on): by default a
// 1920x1080 front with a key frame every 300 pictures (its seeks are slow)
// and a 1280x720 rear with one every 30. They are started as the viewer
// starts them (each held at its first picture, both started at one moment
// once ready) and get the commands the viewer sends, each to both engines
// with one moment. The scenarios:
//  - start: the first pictures of both (how far apart in time they came up),
//    then the frames apart;
//  - held-seek: the seek slider ("pause", "seek", "pause") with one engine
//    held up (SIGSTOP) for two seconds right after;
//  - x2-back: twice as fast for a second, then back to normal speed: the
//    engines ask to be brought in step and get one "pause", "seek", "pause";
//  - x4-x2: four times as fast for a second, then twice as fast;
//  - two-drags: two releases of the seek slider 0.4 s apart, each with the
//    press before it ("pause", 200 ms, "seek", "pause");
//  - minimise: "hide" to both, two seconds, "show" to both (also: how far the
//    front jumped from the picture it showed before it was hidden);
//  - late-pause: "pause" with the rear held 400 ms around it (the paused
//    pictures, once settled, and a capture of each);
//  - stall: one engine held five seconds while playing.
// Samples are taken 0.5 s and 1 s after the action (for start: after the
// first picture). Held engines alternate between front and rear.
//
// Run it in a network namespace of its own (it uses the engines' fixed UDP
// ports) under an X server:
//   unshare -n sh -c 'ip link set lo up; xvfb-run -a -s "-screen 0 1920x1080x24" bin/bench_sync'
// Options: --runs N (10 of each), --only NAME (one scenario), --front WxH and
// --front-gop G (1920x1080, 300), --rear WxH (1280x720), --mp4 (MP4 pair
// instead of AVI), --engine PATH (another build's KV_MediaPlayer, to compare),
// --old-viewer (drive the engines as the viewer did before they were started
// held and before a burst of requests to get in step gave one answer: at the
// first playing report "pause", "seek 0", "pause"; one answer per request).
// The last lines give, per scenario, the median and the worst difference on
// screen 0.5 s and 1 s after, and the load.
//
// --viewer measures through the real viewer instead (ViewerSync.cpp): its
// window driven as a user drives it, with its own scenarios. --two-busy-cores
// runs everything (this program, the viewer, the engines) on two cores with
// two busy loops there; --busy N adds N busy loops over all cores.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "BusyCores.h"
#include "FixtureWriter.h"
#include "TwoEngineHarness.h"
#ifdef BENCH_SYNC_VIEWER
#include "ViewerSync.h"
#endif

namespace {

using harness::Clock;
using harness::EnginePair;
using harness::Pair;
using harness::ReportListener;

constexpr int kFrames = 1800;  // 60 s
const fixture::PictureRect kFrontArea{0, 0, 640, 360};
const fixture::PictureRect kRearArea{700, 0, 640, 360};

struct Options {
    int runs = 10;
    std::string only;
    int frontWidth = 1920, frontHeight = 1080, frontGop = 300;
    int rearWidth = 1280, rearHeight = 720;
    bool mp4 = false;
    bool oldViewer = false;
    std::string engine = harness::enginePath();
    bool viewer = false;
    bool dump = false;
    int busyCores = 0;  // cores to pin to (0: all)
    int busyLoops = 0;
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

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// What one run gives: frames apart 0.5 s and 1 s after the action (-1:
// unreadable), and for some scenarios one more figure.
struct Result {
    int half = -1;
    int one = -1;
    int extra = -1;
    bool ok = true;
};

class Bench {
public:
    explicit Bench(const Options& o) : options_(o), dir_(makeDir()) {}
    ~Bench() { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    bool writeRecordings() {
        const std::string ext = options_.mp4 ? ".mp4" : ".avi";
        auto write = [&](const std::string& name, int w, int h, int gop, int firstIndex) {
            const fixture::RecordingOptions r =
                fixture::pairChannel(dir_ + "/" + name + ext, w, h, kFrames, gop, firstIndex);
            std::string error;
            if (!fixture::writeRecording(r, &error)) {
                std::fprintf(stderr, "cannot write %s: %s\n", name.c_str(), error.c_str());
                return std::string();
            }
            return r.path;
        };
        front_ = write("disp0", options_.frontWidth, options_.frontHeight, options_.frontGop, 0);
        rear_ = write("disp1", options_.rearWidth, options_.rearHeight, 30, harness::kRearOffset);
        return !front_.empty() && !rear_.empty();
    }

    // Starts both engines as the viewer does and waits until they play.
    bool startPlaying(ReportListener& listener, EnginePair& engines) {
        if (!start(listener, engines)) return false;
        return listener.waitPosition([](int p) { return p >= 45; }, 30000) >= 0;
    }

    bool start(ReportListener& listener, EnginePair& engines) {
        if (!options_.oldViewer) return engines.start(listener);
        if (!engines.start(listener, false)) return false;
        if (listener.waitState("KV_PLAYING_STATE", 30000) < 0) return false;
        harness::syncBoth(0);
        return true;
    }

    // Frames apart on screen 0.5 s and 1 s after `since`.
    static void sampleAfter(const EnginePair& engines, Clock::time_point since, Result& r) {
        std::this_thread::sleep_until(since + std::chrono::milliseconds(500));
        const Pair half = engines.onScreen();
        std::this_thread::sleep_until(since + std::chrono::milliseconds(1000));
        const Pair one = engines.onScreen();
        r.half = half.valid() ? half.apart() : -1;
        r.one = one.valid() ? one.apart() : -1;
    }

    Result run(const std::string& scenario, int n) {
        ReportListener listener;
        if (!listener.ok()) {
            std::fprintf(stderr, "the report ports are taken\n");
            std::exit(1);
        }
        EnginePair engines(front_, rear_, kFrontArea, kRearArea, options_.engine);
        harness::Engine* held = nullptr;
        auto pickHeld = [&] { held = n % 2 ? engines.front.get() : engines.rear.get(); };
        Result r;
        if (scenario == "start") {
            if (!start(listener, engines)) return {-1, -1, -1, false};
            // The first picture of each, and how far apart in time they came.
            Clock::time_point firstFront{}, firstRear{};
            const auto end = Clock::now() + std::chrono::seconds(20);
            while (Clock::now() < end &&
                   (firstFront == Clock::time_point{} || firstRear == Clock::time_point{})) {
                const Pair p = engines.onScreen();
                const auto now = Clock::now();
                if (p.front >= 0 && firstFront == Clock::time_point{}) firstFront = now;
                if (p.rear >= 0 && firstRear == Clock::time_point{}) firstRear = now;
                sleepMs(2);
            }
            if (firstFront == Clock::time_point{} || firstRear == Clock::time_point{})
                return {-1, -1, -1, false};
            r.extra = int(std::abs(
                std::chrono::duration_cast<std::chrono::milliseconds>(firstFront - firstRear)
                    .count()));
            sampleAfter(engines, std::min(firstFront, firstRear), r);
            return r;
        }
        if (!startPlaying(listener, engines)) return {-1, -1, -1, false};
        pickHeld();
        std::mt19937 random(unsigned(n) * 7919u + 11u);
        const int target = 5000 + int(random() % 40000);
        Clock::time_point since;
        if (scenario == "held-seek") {
            harness::syncBoth(target);
            held->hold();
            since = Clock::now();
            sleepMs(2000);
            held->release();
            since = Clock::now();
        } else if (scenario == "x2-back" || scenario == "x4-x2") {
            harness::sendToBoth("speedUp");
            if (scenario == "x4-x2") harness::sendToBoth("speedUp");
            sleepMs(1000);
            const size_t from = listener.count();
            harness::sendToBoth("speedDown");
            since = Clock::now();
            if (scenario == "x2-back") {
                // The viewer brings both in step once for the burst of requests.
                const int at = listener.waitState("KV_PLAYING_MAKESYNC_STATE", 5000, from);
                if (at >= 0) harness::syncBoth(int(listener.lastPosition() * 33.33333));
                if (at >= 0 && options_.oldViewer &&
                    listener.waitState("KV_PLAYING_MAKESYNC_STATE", 5000, at + 1) >= 0)
                    harness::syncBoth(int(listener.lastPosition() * 33.33333));
            }
        } else if (scenario == "two-drags") {
            auto drag = [&](int ms) {
                harness::sendToBoth("pause");
                sleepMs(200);
                harness::sendToBoth("seek " + std::to_string(ms));
                harness::sendToBoth("pause");  // resumes
            };
            drag(target);
            sleepMs(400);
            drag(target / 2);
            since = Clock::now();
            sleepMs(0);
        } else if (scenario == "minimise") {
            const Pair before = engines.onScreen();
            harness::sendToBoth("hide");
            sleepMs(2000);
            const size_t from = listener.count();
            harness::sendToBoth("show");
            since = Clock::now();
            const int first = listener.waitPosition([](int) { return true; }, 5000, from);
            r.extra = before.front >= 0 && first >= 0 ? first - before.front : -1;
        } else if (scenario == "late-pause") {
            held = engines.rear.get();
            held->hold();
            harness::sendToBoth("pause");
            sleepMs(400);
            held->release();
            sampleAfter(engines, Clock::now(), r);
            const Pair captured = engines.captured(listener, dir_ + "/cap");
            r.extra = captured.valid() ? captured.apart() : -1;
            return r;
        } else if (scenario == "stall") {
            held->hold();
            sleepMs(5000);
            held->release();
            since = Clock::now();
        }
        sampleAfter(engines, since, r);
        return r;
    }

private:
    Options options_;
    std::string dir_;
    std::string front_, rear_;
};

std::string summary(std::vector<int> v) {
    v.erase(std::remove(v.begin(), v.end(), -1), v.end());
    if (v.empty()) return "no samples";
    std::sort(v.begin(), v.end());
    char text[64];
    std::snprintf(text, sizeof text, "median %d worst %d", v[v.size() / 2], v.back());
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc)
            o.runs = std::atoi(argv[++i]);
        else if (a == "--only" && i + 1 < argc)
            o.only = argv[++i];
        else if (a == "--front" && i + 1 < argc)
            std::sscanf(argv[++i], "%dx%d", &o.frontWidth, &o.frontHeight);
        else if (a == "--front-gop" && i + 1 < argc)
            o.frontGop = std::atoi(argv[++i]);
        else if (a == "--rear" && i + 1 < argc)
            std::sscanf(argv[++i], "%dx%d", &o.rearWidth, &o.rearHeight);
        else if (a == "--mp4")
            o.mp4 = true;
        else if (a == "--old-viewer")
            o.oldViewer = true;
        else if (a == "--engine" && i + 1 < argc)
            o.engine = argv[++i];
        else if (a == "--viewer")
            o.viewer = true;
        else if (a == "--dump")
            o.dump = true;
        else if (a == "--two-busy-cores")
            o.busyCores = o.busyLoops = 2;
        else if (a == "--busy" && i + 1 < argc)
            o.busyLoops = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr,
                         "usage: %s [--runs N] [--only SCENARIO] [--front WxH] [--front-gop G] "
                         "[--rear WxH] [--mp4] [--old-viewer] [--engine PATH] "
                         "[--two-busy-cores | --busy N]\n"
                         "       %s --viewer [--runs N] [--only SCENARIO] "
                         "[--two-busy-cores | --busy N] [--dump]\n",
                         argv[0], argv[0]);
            return 2;
        }
    }
    if (!getenv("DISPLAY")) {
        std::fprintf(stderr, "needs an X server (xvfb-run)\n");
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Before any thread starts: the engines (and the viewer) run where this
    // program runs.
    std::unique_ptr<BusyCores> busy;
    if (o.busyLoops > 0 || o.busyCores > 0)
        busy = std::make_unique<BusyCores>(o.busyCores, o.busyLoops);
    const std::string load = busy ? busy->text() : "no load added";
    if (o.viewer) {
#ifdef BENCH_SYNC_VIEWER
        ViewerBenchOptions v;
        v.runs = o.runs;
        v.only = o.only;
        v.load = load;
        v.dump = o.dump;
        return runViewerBench(argc, argv, v);
#else
        std::fprintf(stderr, "built without the viewer\n");
        return 2;
#endif
    }
    Bench bench(o);
    if (!bench.writeRecordings()) return 1;
    std::printf(
        "engine %s; front %dx%d key frame every %d, rear %dx%d every 30, %s; %u cores; %s\n",
        o.engine.c_str(), o.frontWidth, o.frontHeight, o.frontGop, o.rearWidth, o.rearHeight,
        o.mp4 ? "MP4" : "AVI", std::thread::hardware_concurrency(), load.c_str());
    const std::vector<std::string> scenarios = {"start",     "held-seek", "x2-back",    "x4-x2",
                                                "two-drags", "minimise",  "late-pause", "stall"};
    struct Figures {
        std::vector<int> half, one, extra;
        int failed = 0;
        std::string loadBefore, loadAfter;
    };
    std::map<std::string, Figures> figures;
    for (const std::string& s : scenarios) {
        if (!o.only.empty() && o.only != s) continue;
        Figures& f = figures[s];
        f.loadBefore = loadAverage();
        for (int i = 0; i < o.runs; ++i) {
            const Result r = bench.run(s, i);
            if (!r.ok) ++f.failed;
            f.half.push_back(r.half);
            f.one.push_back(r.one);
            f.extra.push_back(r.extra);
            std::printf("%-10s %2d: %d / %d", s.c_str(), i + 1, r.half, r.one);
            if (r.extra >= 0 || s == "start" || s == "minimise" || s == "late-pause")
                std::printf(" (%d)", r.extra);
            std::printf("%s\n", r.ok ? "" : " failed");
            std::fflush(stdout);
        }
        f.loadAfter = loadAverage();
    }
    std::printf(
        "frames apart on screen 0.5 s / 1 s after the action; (start: ms between the first "
        "pictures; minimise: frames the front jumped at show; late-pause: after the held engine "
        "was let go, captures apart in brackets)\n");
    for (const std::string& s : scenarios) {
        if (!figures.count(s)) continue;
        const Figures& f = figures.at(s);
        std::printf("%-10s 0.5 s: %s; 1 s: %s; extra: %s; %d failed; load %s before, %s after\n",
                    s.c_str(), summary(f.half).c_str(), summary(f.one).c_str(),
                    summary(f.extra).c_str(), f.failed, f.loadBefore.c_str(), f.loadAfter.c_str());
    }
    return 0;
}
