// Cost of an exact seek on a 1920x1080 H.264 recording (about 10 Mbit/s,
// grain) with a key frame every 30 and every 300 pictures: the engine's seek
// to a target picture, decoded from the key frame before it and the target's
// picture scaled to 1188x600, against mpv's exact seek ("seek T
// absolute+exact" over its IPC socket, answered by "playback-restart") on the
// same files in the same run. The same targets for both; medians of wall and
// CPU milliseconds per seek. mpv needs an X server (it shows the picture):
//
//   xvfb-run -a bin/bench_engine_seek [--seeks N] [--keep DIR]
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "FixtureWriter.h"
#include "KV_Dialog.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double ownCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double processCpuMs(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::vector<std::string> fields;
    size_t at = close + 2;
    while (at < text.size()) {
        const size_t end = text.find(' ', at);
        fields.push_back(text.substr(at, end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    if (fields.size() < 13) return 0;
    return (std::atof(fields[11].c_str()) + std::atof(fields[12].c_str())) * 1e3 /
           sysconf(_SC_CLK_TCK);
}

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct Figures {
    double wallMs = -1, cpuMs = -1;
};

Figures engineSeeks(const std::string& path, const std::vector<int>& targetsMs) {
    EngineCommandLine c;
    c.mediaPath = path;
    KV_Dialog engine(c);
    if (!engine.mediaOpened() || !engine.ChangeDimension(1188, 600)) return {};
    FFMPEG_VIDEO_DATA record;
    std::vector<double> wall, cpu;
    for (int target : targetsMs) {
        const double cpu0 = ownCpuMs();
        const auto t0 = Clock::now();
        engine.SeekTo(static_cast<int64_t>(target) * 1000);
        const auto t1 = Clock::now();
        const double cpu1 = ownCpuMs();
        if (!engine.takeOldestPicture(record) || record.dts != (target * 30 + 999) / 1000)
            std::fprintf(stderr, "engine: seek to %d ms landed on %d\n", target, record.dts);
        wall.push_back(ms(t0, t1));
        cpu.push_back(cpu1 - cpu0);
    }
    return {median(wall), median(cpu)};
}

// mpv, paused, driven over its IPC socket.
class Mpv {
public:
    explicit Mpv(const std::string& path) {
        socketPath_ = "/tmp/velmor-seek-bench-" + std::to_string(getpid());
        std::vector<std::string> args = {"mpv",
                                         "--no-config",
                                         "--really-quiet",
                                         "--vo=x11",
                                         "--ao=null",
                                         "--pause",
                                         "--no-osc",
                                         "--keep-open=yes",
                                         "--no-keepaspect",
                                         "--geometry=1188x600+0+0",
                                         "--input-ipc-server=" + socketPath_,
                                         path};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&pid_, "mpv", nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
        for (int i = 0; i < 200 && fd_ < 0 && pid_ > 0; ++i) {
            usleep(50000);
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un a{};
            a.sun_family = AF_UNIX;
            std::snprintf(a.sun_path, sizeof a.sun_path, "%s", socketPath_.c_str());
            if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0)
                fd_ = fd;
            else
                close(fd);
        }
        if (fd_ >= 0) waitFor("\"playback-restart\"", 10000);  // the first picture is shown
    }
    ~Mpv() {
        if (fd_ >= 0) close(fd_);
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        unlink(socketPath_.c_str());
    }
    bool ok() const { return fd_ >= 0; }
    pid_t pid() const { return pid_; }

    // Seeks exactly; true once mpv has the new picture and playback restarts.
    bool seek(int targetMs) {
        char command[128];
        std::snprintf(command, sizeof command,
                      "{\"command\":[\"seek\",\"%.3f\",\"absolute+exact\"]}\n", targetMs / 1000.0);
        if (write(fd_, command, std::strlen(command)) < 0) return false;
        return waitFor("\"playback-restart\"", 10000);
    }

private:
    bool waitFor(const char* event, int timeoutMs) {
        const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Clock::now() < end) {
            const size_t nl = pending_.find('\n');
            if (nl != std::string::npos) {
                const std::string line = pending_.substr(0, nl);
                pending_.erase(0, nl + 1);
                if (line.find(event) != std::string::npos) return true;
                continue;
            }
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char buffer[4096];
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n <= 0) return false;
            pending_.append(buffer, static_cast<size_t>(n));
        }
        return false;
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    std::string socketPath_;
    std::string pending_;
};

Figures mpvSeeks(const std::string& path, const std::vector<int>& targetsMs) {
    Mpv mpv(path);
    if (!mpv.ok()) return {};
    std::vector<double> wall, cpu;
    for (int target : targetsMs) {
        const double cpu0 = processCpuMs(mpv.pid());
        const auto t0 = Clock::now();
        if (!mpv.seek(target)) return {};
        const auto t1 = Clock::now();
        wall.push_back(ms(t0, t1));
        cpu.push_back(processCpuMs(mpv.pid()) - cpu0);
    }
    return {median(wall), median(cpu)};
}

}  // namespace

int main(int argc, char** argv) {
    int seeks = 21;
    std::string dir = "/tmp";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--seeks") seeks = std::atoi(argv[i + 1]);
        if (a == "--keep") dir = argv[i + 1];
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    av_log_set_level(AV_LOG_ERROR);
    if (!fixture::h264Available()) {
        std::puts("no H.264 encoder");
        return 1;
    }
    const bool haveMpv = std::system("command -v mpv >/dev/null 2>&1") == 0 && getenv("DISPLAY");
    if (!haveMpv) std::puts("mpv is not installed or no X server: engine figures only");

    const int frames = 900;  // 30 s
    for (int gop : {30, 300}) {
        fixture::RecordingOptions o;
        o.path = dir + "/bench_seek_gop" + std::to_string(gop) + ".mp4";
        o.width = 1920;
        o.height = 1080;
        o.frames = frames;
        o.gop = gop;
        o.codec = fixture::VideoCodec::H264;
        o.noise = 12;
        o.bitRate = 10000000;
        o.audio = fixture::AudioCodec::None;
        std::ifstream exists(o.path);
        std::string error;
        if (!exists && !fixture::writeRecording(o, &error)) {
            std::fprintf(stderr, "cannot write the recording: %s\n", error.c_str());
            return 1;
        }
        // Targets on pictures (whole thirtieths of a second) spread over the
        // recording, the same for both players.
        std::mt19937 random(7);
        std::vector<int> targets;
        for (int i = 0; i < seeks; ++i) {
            const int picture = static_cast<int>(random() % static_cast<unsigned>(frames - 31));
            targets.push_back(picture * 1000 / 30);  // at or just before the picture's time
        }
        double load[1] = {0};
        getloadavg(load, 1);
        // In turn, twice each; the medians of the two runs' medians.
        std::vector<Figures> engine, mpv;
        for (int run = 0; run < 2; ++run) {
            engine.push_back(engineSeeks(o.path, targets));
            if (haveMpv) mpv.push_back(mpvSeeks(o.path, targets));
        }
        auto wall = [](const std::vector<Figures>& v) {
            std::vector<double> w;
            for (auto& f : v) w.push_back(f.wallMs);
            return median(w);
        };
        auto cpu = [](const std::vector<Figures>& v) {
            std::vector<double> c;
            for (auto& f : v) c.push_back(f.cpuMs);
            return median(c);
        };
        std::printf(
            "key frame every %3d: engine %.0f ms (CPU %.0f ms), mpv exact seek %.0f ms "
            "(CPU %.0f ms) per seek, medians of %d seeks, load average %.1f\n",
            gop, wall(engine), cpu(engine), wall(mpv), cpu(mpv), seeks, load[0]);
        std::fflush(stdout);
    }
    return 0;
}
