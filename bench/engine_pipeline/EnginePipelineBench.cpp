// Throughput of the engine's decode -> scale -> queue pipeline, unpaced, on a
// camera-like 1920x1080 H.264 recording (about 10 Mbit/s, grain, a key frame
// every 30 pictures) scaled to 1188x600 with bicubic filtering, against
//   ffmpeg -i FILE -vf scale=1188:600:flags=bicubic,format=bgr24 -f null -
// at the same thread count: one thread against one ("-threads 1
// -filter_threads 1"), automatic against automatic (no thread options). Both are timed the same
// way, from opening the file to its last picture, in wall time (pictures per second) and in CPU
// time (pictures per CPU second, all threads), in turn, five times each; medians.
//
//   bench_engine_pipeline [--frames N] [--keep DIR]
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "FixtureWriter.h"
#include "KV_Dialog.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    double fps = 0;     // pictures per wall second
    double cpuFps = 0;  // pictures per CPU second
};

double seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

double cpuSeconds(const rusage& u) {
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec +
           u.ru_stime.tv_usec / 1e6;
}

Run pipeline(const std::string& path, int frames, int threads) {
    KV_Dialog::setWorkerThreads(threads);
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    const auto start = Clock::now();
    int pictures = 0;
    {
        EngineCommandLine c;
        c.mediaPath = path;
        KV_Dialog engine(c);
        if (!engine.mediaOpened() || !engine.ChangeDimension(1188, 600)) return {};
        bool ended = false;
        FFMPEG_VIDEO_DATA record;
        while (!ended) {
            engine.DecodeOnePacket();
            while (engine.takeOldestPicture(record)) {
                if (record.isLast) {
                    ended = true;
                    break;
                }
                ++pictures;
            }
        }
    }
    const auto end = Clock::now();
    getrusage(RUSAGE_SELF, &after);
    KV_Dialog::setWorkerThreads(0);
    if (pictures < frames - 1) std::fprintf(stderr, "engine: only %d pictures\n", pictures);
    return {pictures / seconds(start, end), pictures / (cpuSeconds(after) - cpuSeconds(before))};
}

Run ffmpeg(const std::string& path, int frames, int threads) {
    // One thread means one for the filters as well (ffmpeg's scaling runs in
    // slices over its filter threads otherwise).
    std::vector<std::string> args = {"ffmpeg", "-v", "error", "-nostdin"};
    if (threads > 0) {
        args.insert(args.end(), {"-threads", std::to_string(threads), "-filter_threads",
                                 std::to_string(threads)});
    }
    args.insert(args.end(), {"-i", path, "-map", "0:v", "-vf",
                             "scale=1188:600:flags=bicubic,format=bgr24", "-f", "null", "-"});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = -1;
    if (posix_spawnp(&pid, "ffmpeg", nullptr, nullptr, argv.data(), environ) != 0) return {};
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    const auto end = Clock::now();
    return {frames / seconds(start, end), frames / cpuSeconds(usage)};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 600;
    std::string dir = "/tmp";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--frames") frames = std::atoi(argv[i + 1]);
        if (a == "--keep") dir = argv[i + 1];
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    av_log_set_level(AV_LOG_ERROR);
    if (!fixture::h264Available()) {
        std::puts("no H.264 encoder");
        return 1;
    }

    fixture::RecordingOptions o;
    o.path = dir + "/bench_pipeline_" + std::to_string(frames) + ".mp4";
    o.width = 1920;
    o.height = 1080;
    o.frames = frames;
    o.gop = 30;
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
    std::printf("recording: 1920x1080 H.264 %d frames, about 10 Mbit/s, to 1188x600 bicubic\n",
                frames);
    for (int threads : {1, 0}) {
        double load[1] = {0};
        getloadavg(load, 1);
        std::vector<double> e, f, ec, fc;
        for (int i = 0; i < 5; ++i) {
            const Run a = ffmpeg(o.path, frames, threads);
            const Run b = pipeline(o.path, frames, threads);
            f.push_back(a.fps);
            fc.push_back(a.cpuFps);
            e.push_back(b.fps);
            ec.push_back(b.cpuFps);
        }
        const char* name = threads == 1 ? "1 thread " : "automatic";
        std::printf(
            "%s: engine %.1f fps (%.1f per CPU s), ffmpeg %.1f fps (%.1f per CPU s); "
            "ratio %.2f wall, %.2f CPU (goal >= 1.0), load average %.1f\n",
            name, median(e), median(ec), median(f), median(fc),
            median(f) > 0 ? median(e) / median(f) : 0.0,
            median(fc) > 0 ? median(ec) / median(fc) : 0.0, load[0]);
        std::fflush(stdout);
    }
    return 0;
}
