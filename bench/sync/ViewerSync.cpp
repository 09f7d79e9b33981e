// The sync benchmark through the real viewer: its window in this process on
// the X server, driven as a user drives it (clicks on its buttons, drags of
// its seek slider with the mouse, minimise and restore), the engines it
// starts beside it. A thread grabs both video areas every 20 ms (one grab for
// both) and reads the frame each shows. For every scenario run: frames apart
// 0.5 s, 1 s and 3 s after the action, the longest time one channel moved
// on while the other stood still (or was blank) in the 3.5 s after it, and
// the longest time the two showed pictures more than one apart.
#include "ViewerSync.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "FixtureWriter.h"
#include "FrameIndexCode.h"
#include "PrivateSession.h"
#include "UserActions.h"
#include "platform/WindowSearch.h"
#include "shell/Velmor_MediaPlayer.h"

// Last: Xlib defines macros (None, Status, ...) that clash with other names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFrames = 1800;  // 60 s
constexpr int kRearOffset = 8000;
constexpr int kSampleMs = 20;

struct Sample {
    Clock::time_point at;
    int front = -1;
    int rear = -1;  // without the rear's offset
};

struct Rect {
    int x, y, width, height;
};

// Grabs both areas every kSampleMs from its own X connection, until stopped.
class Sampler {
public:
    Sampler(Rect front, Rect rear) : front_(front), rear_(rear) {
        thread_ = std::thread([this] { loop(); });
    }
    ~Sampler() {
        running_ = false;
        thread_.join();
    }
    std::vector<Sample> since(Clock::time_point from) {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<Sample> out;
        for (const Sample& s : samples_)
            if (s.at >= from) out.push_back(s);
        return out;
    }

private:
    void loop() {
        Display* display = XOpenDisplay(nullptr);
        if (!display) return;
        const int x = std::min(front_.x, rear_.x), y = std::min(front_.y, rear_.y);
        const int right = std::max(front_.x + front_.width, rear_.x + rear_.width);
        const int bottom = std::max(front_.y + front_.height, rear_.y + rear_.height);
        auto next = Clock::now();
        while (running_) {
            Sample s;
            s.at = Clock::now();
            XImage* image =
                XGetImage(display, DefaultRootWindow(display), x, y, unsigned(right - x),
                          unsigned(bottom - y), AllPlanes, ZPixmap);
            if (image && image->bits_per_pixel == 32) {
                auto read = [&](const Rect& r) {
                    return fixture::readFrameIndex(
                        reinterpret_cast<uint8_t*>(image->data), image->width, image->height,
                        image->bytes_per_line, fixture::PixelOrder::BGRA32,
                        {r.x - x, r.y - y, r.width, r.height});
                };
                s.front = read(front_);
                const int rear = read(rear_);
                s.rear = rear >= kRearOffset ? rear - kRearOffset : -1;
            }
            if (image) XDestroyImage(image);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                samples_.push_back(s);
            }
            next += std::chrono::milliseconds(kSampleMs);
            std::this_thread::sleep_until(next);
        }
        XCloseDisplay(display);
    }
    Rect front_, rear_;
    std::atomic<bool> running_{true};
    std::mutex mutex_;
    std::vector<Sample> samples_;
    std::thread thread_;
};

double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Frames apart in the first sample at or after `after` ms; -1 when a channel
// showed none of the recording then.
int apartAt(const std::vector<Sample>& samples, Clock::time_point since, int after) {
    for (const Sample& s : samples)
        if (msBetween(since, s.at) >= after)
            return s.front >= 0 && s.rear >= 0 ? std::abs(s.front - s.rear) : -1;
    return -1;
}

// The longest time one channel showed new pictures while the other kept one
// picture (or none): from its first change after the other's last one to
// its last change before the other's next.
int longestAlone(const std::vector<Sample>& samples) {
    double longest = 0;
    for (int mover = 0; mover < 2; ++mover) {
        auto of = [&](const Sample& s, int channel) { return channel == 0 ? s.front : s.rear; };
        bool moving = false;
        Clock::time_point firstMove{};
        for (size_t i = 1; i < samples.size(); ++i) {
            const bool moved = of(samples[i], mover) != of(samples[i - 1], mover);
            const bool otherMoved = of(samples[i], 1 - mover) != of(samples[i - 1], 1 - mover);
            if (otherMoved) {
                moving = false;
            } else if (moved) {
                if (!moving) firstMove = samples[i - 1].at;
                moving = true;
                longest = std::max(longest, msBetween(firstMove, samples[i].at));
            }
        }
    }
    return int(longest + 0.5);
}

// The longest time both channels kept their pictures: while playing, a pair
// that stands still (each waiting for the other) shows no distance apart.
int longestStill(const std::vector<Sample>& samples) {
    double longest = 0;
    size_t from = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        if (samples[i].front != samples[from].front || samples[i].rear != samples[from].rear) {
            from = i;
            continue;
        }
        longest = std::max(longest, msBetween(samples[from].at, samples[i].at));
    }
    return int(longest + 0.5);
}

// The longest time the channels showed pictures more than one apart: from the
// first grab that saw them so to the next that saw them within one (or to the
// last grab), so at most one grab's interval more than it lasted.
int longestApart(const std::vector<Sample>& samples) {
    double longest = 0;
    bool apart = false;
    Clock::time_point since{};
    for (const Sample& s : samples) {
        const bool now = s.front >= 0 && s.rear >= 0 && std::abs(s.front - s.rear) > 1;
        if (now && !apart) since = s.at;
        if (apart || now) longest = std::max(longest, msBetween(since, s.at));
        apart = now;
    }
    return int(longest + 0.5);
}

// The scenarios that end playing, in which both standing still is a fault.
bool endsPlaying(const std::string& scenario) {
    return scenario != "held-seek" && scenario != "late-pause" && scenario != "random";
}

struct Result {
    bool ok = false;
    int apart[3] = {-1, -1, -1};  // 0.5 s, 1 s, 3 s
    int aloneMs = -1;
    int stillMs = -1;
    int apartMs = -1;
    int extra = -1;
    std::string trace;  // the grabs of the first 1.5 s, when asked for
};

class ViewerBench {
public:
    explicit ViewerBench(const ViewerBenchOptions& o) : options_(o) {}

    bool writeCard() {
        folder_ = card_.path() + "/recording";
        QDir().mkpath(folder_);
        auto write = [&](const char* name, int w, int h, int gop, int first) {
            const fixture::RecordingOptions r = fixture::pairChannel(
                (folder_ + "/" + name).toStdString(), w, h, kFrames, gop, first);
            std::string error;
            if (!fixture::writeRecording(r, &error))
                std::fprintf(stderr, "cannot write %s: %s\n", name, error.c_str());
            return error.empty();
        };
        return write("2015_03_02_10_00_00_ch0.avi", 1920, 1080, 300, 0) &&
               write("2015_03_02_10_00_00_ch1.avi", 1280, 720, 40, kRearOffset);
    }

    Result run(const std::string& scenario, int n) {
        Result r;
        auto* w = new Velmor_MediaPlayer(nullptr, Qt::WindowFlags(), 2);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->driveProbe = [](const QString&) { return platform::DriveInfo{}; };
        w->move(100, 80);
        w->resize(1024, 576);
        w->setNormalPosition(100, 80);
        w->show();
        if (QTest::qWaitForWindowExposed(w)) {
            w->openRecordingFolder(folder_);
            r = play(*w, scenario, n);
        }
        delete w;
        (void)QTest::qWaitFor([] { return !platform::topLevelWindowExists("Velmor Player"); },
                              5000);
        return r;
    }

private:
    // The first row double-clicked as a user starts it, until the front has
    // shown 1.5 s of it; then the scenario, sampled from its action on.
    Result play(Velmor_MediaPlayer& w, const std::string& scenario, int n) {
        Result r;
        QTableWidget* table = w.ui.allRec_tableWidget;
        if (table->rowCount() < 1) return r;
        const QPoint at = table->visualItemRect(table->item(0, 0)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        if (!QTest::qWaitFor([&] { return w.playerState == FFMPEG_PLAYING_STATE; }, 60000))
            return r;
        auto area = [](QWidget* widget) {
            const QPoint p = widget->mapToGlobal(QPoint(0, 0));
            return Rect{p.x(), p.y(), widget->width(), widget->height()};
        };
        Sampler sampler(area(w.ui.main_widget), area(w.ui.sub_widget));
        if (!QTest::qWaitFor([&] { return w.currentFrameIndex >= 45; }, 60000)) return r;

        std::mt19937 random(unsigned(n) * 7919u + 11u);
        QSlider* slider = w.ui.videoSeek_horizontalSlider;
        auto randomTarget = [&] {
            return 5000 + int(random() % unsigned(slider->maximum() - 15000));
        };
        auto frontEngine = [&] { return w.mainProcess ? pid_t(w.mainProcess->processId()) : 0; };
        Clock::time_point since = Clock::now();
        if (scenario == "slider-seek") {
            since = Clock::now();
            user::dragSeekSlider(slider, randomTarget());
        } else if (scenario == "x2-back" || scenario == "x4-x2") {
            user::playAt(w, scenario == "x2-back" ? 2 : 4);
            QTest::qWait(1000);
            since = Clock::now();
            user::playAt(w, scenario == "x2-back" ? 1 : 2);
        } else if (scenario == "stall") {
            const pid_t front = frontEngine();
            if (front > 0) kill(front, SIGSTOP);
            QTest::qWait(5000);
            if (front > 0) kill(front, SIGCONT);
            since = Clock::now();
        } else if (scenario == "held-seek") {
            user::click(w.ui.playpause_button);
            QTest::qWait(500);
            const pid_t front = frontEngine();
            if (front > 0) kill(front, SIGSTOP);
            user::dragSeekSlider(slider, randomTarget());
            QTest::qWait(2000);
            if (front > 0) kill(front, SIGCONT);
            since = Clock::now();
        } else if (scenario == "late-pause") {
            const pid_t front = frontEngine();
            if (front > 0) kill(front, SIGSTOP);
            since = Clock::now();
            user::click(w.ui.playpause_button);
            QTest::qWait(400);
            if (front > 0) kill(front, SIGCONT);
        } else if (scenario == "minimise") {
            w.hide();
            QTest::qWait(2000);
            since = Clock::now();
            w.show();
        } else if (scenario == "random") {
            const std::vector<user::Step> steps = user::randomSteps(unsigned(n) + 1, 40);
            for (size_t i = 0; i < steps.size(); ++i) {
                since = Clock::now();
                user::perform(w, steps[i]);
                if (i + 1 < steps.size()) QTest::qWait(steps[i].pauseMs);
            }
        }
        QTest::qWait(std::max(0, 3500 - int(msBetween(since, Clock::now()))));
        const std::vector<Sample> samples = sampler.since(since);
        const int after[3] = {500, 1000, 3000};
        for (int i = 0; i < 3; ++i) r.apart[i] = apartAt(samples, since, after[i]);
        if (options_.dump)
            for (const Sample& s : samples) {
                const double at = msBetween(since, s.at);
                if (at > 1500) break;
                char line[48];
                std::snprintf(line, sizeof line, "  %6.1f ms  front %4d  rear %4d\n", at,
                              s.front, s.rear);
                r.trace += line;
            }
        r.aloneMs = longestAlone(samples);
        r.apartMs = longestApart(samples);
        if (endsPlaying(scenario)) r.stillMs = longestStill(samples);
        if (scenario == "minimise") {
            // How long both areas stayed without their pictures after restore.
            for (const Sample& s : samples)
                if (s.front >= 0 && s.rear >= 0) {
                    r.extra = int(msBetween(since, s.at));
                    break;
                }
        }
        r.ok = true;
        return r;
    }

    ViewerBenchOptions options_;
    QTemporaryDir card_;
    QString folder_;
};

std::string loadAverage() {
    double load[1] = {0};
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", getloadavg(load, 1) == 1 ? load[0] : -1.0);
    return text;
}

std::string summary(std::vector<int> v) {
    const size_t all = v.size();
    v.erase(std::remove(v.begin(), v.end(), -1), v.end());
    if (v.empty()) return "blank in all";
    std::sort(v.begin(), v.end());
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d", v[v.size() / 2], v.back());
    std::string out = text;
    if (v.size() < all) out += " (" + std::to_string(all - v.size()) + " blank)";
    return out;
}

}  // namespace

const std::vector<std::string>& viewerScenarios() {
    static const std::vector<std::string> names = {"slider-seek", "x2-back",   "x4-x2",
                                                   "stall",       "held-seek", "late-pause",
                                                   "minimise",    "random"};
    return names;
}

int runViewerBench(int argc, char** argv, const ViewerBenchOptions& o) {
    QTemporaryDir home;
    usePrivateSession(home.path());
    qputenv("XDG_CACHE_HOME", (home.path() + "/.cache").toLocal8Bit());
    qputenv("SDL_AUDIODRIVER", "dummy");
    qputenv("VELMOR_MAP_TILES", "");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("velmor.*.debug=false"));

    ViewerBench bench(o);
    if (!bench.writeCard()) return 1;
    std::printf(
        "through the viewer; front 1920x1080 key frame every 300, rear 1280x720 every 40, AVI; "
        "%u cores; %s\n",
        std::thread::hardware_concurrency(), o.load.c_str());
    struct Figures {
        std::vector<int> apart[3], alone, apartMs, still, extra;
        int failed = 0;
        std::string loadBefore, loadAfter;
    };
    std::map<std::string, Figures> figures;
    for (const std::string& s : viewerScenarios()) {
        if (!o.only.empty() && o.only != s) continue;
        Figures& f = figures[s];
        f.loadBefore = loadAverage();
        for (int i = 0; i < o.runs; ++i) {
            const Result r = bench.run(s, i);
            if (!r.ok) ++f.failed;
            for (int k = 0; k < 3; ++k) f.apart[k].push_back(r.apart[k]);
            f.alone.push_back(r.aloneMs);
            f.apartMs.push_back(r.apartMs);
            f.still.push_back(r.stillMs);
            f.extra.push_back(r.extra);
            std::printf("%-11s %2d: apart %d / %d / %d, alone %d ms, > 1 apart %d ms", s.c_str(),
                        i + 1, r.apart[0], r.apart[1], r.apart[2], r.aloneMs, r.apartMs);
            if (endsPlaying(s)) std::printf(", both still %d ms", r.stillMs);
            if (s == "minimise") std::printf(", blank %d ms after restore", r.extra);
            std::printf("%s\n%s", r.ok ? "" : " failed", r.trace.c_str());
            std::fflush(stdout);
        }
        f.loadAfter = loadAverage();
    }
    std::printf(
        "frames apart median/worst 0.5 s, 1 s, 3 s after the action; longest time one channel "
        "moved while the other stood still, median/worst; the longest time more than one "
        "apart, median/worst; while playing on, the longest time both stood still, "
        "median/worst\n");
    for (const std::string& s : viewerScenarios()) {
        if (!figures.count(s)) continue;
        const Figures& f = figures.at(s);
        std::printf("%-11s %s · %s · %s; alone %s ms; > 1 apart %s ms", s.c_str(),
                    summary(f.apart[0]).c_str(), summary(f.apart[1]).c_str(),
                    summary(f.apart[2]).c_str(), summary(f.alone).c_str(),
                    summary(f.apartMs).c_str());
        if (endsPlaying(s)) std::printf("; both still %s ms", summary(f.still).c_str());
        if (s == "minimise") std::printf("; blank after restore %s ms", summary(f.extra).c_str());
        std::printf("; %d failed; load %s before, %s after\n", f.failed, f.loadBefore.c_str(),
                    f.loadAfter.c_str());
    }
    return 0;
}
