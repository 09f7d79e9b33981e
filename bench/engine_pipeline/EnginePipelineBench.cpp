// Throughput of the engine's decode -> bicubic scale -> queue pipeline,
// unpaced, on a camera-like 60 s recording (1920x1080 H.264 at about
// 10 Mbit/s with grain, a key frame every 30 pictures) scaled to 1188x600,
// against ffmpeg doing the same, for two such recordings: one tagged BT.601
// (SMPTE 170M) and one tagged BT.709, each converted in its own colours:
//   ffmpeg -i FILE -map 0:v -vf scale=1188:600:flags=bicubic,format=bgr0 -f null -
// Both run as new processes and are timed alike, from their start to their
// end (start-up, opening the file and the last picture included), in wall
// time (pictures per second) and CPU time (pictures per CPU second, all
// threads), with their peak memory. Both produce the same output: 32-bit
// pictures (blue, green, red, one unused byte: ffmpeg's "bgr0"); ffmpeg hands
// them to its null output without copying. The engine queues its pictures
// scaled in YUV and turns each into those 32-bit pixels as its window draws
// it: the engine side does that here for every picture it takes. The
// engine side is this program started again with --engine FILE THREADS,
// which runs the engine's pipeline (the engine's own classes, no window).
// One thread against one ("-threads 1 -filter_threads 1"), automatic against
// automatic (no thread options); rounds interleaved, the side and the
// recording that run first alternating; medians and spread.
//
//   bench_engine_pipeline [--seconds S] [--rounds R] [--keep DIR]
//
// The recordings are written into a folder of the benchmark's own under the
// temporary folder, removed at the end; --keep DIR writes them there once and
// keeps them.
//
// The last line is the goal's figure.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "FixtureWriter.h"
#include "KV_Dialog.h"

namespace {

using bench::Clock;
using bench::Figures;

// The engine side in its own process: every picture decoded, scaled and
// queued, then taken off the queue. Exits 0 when it got them all.
int engineChild(const std::string& path, int threads, int frames) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    av_log_set_level(AV_LOG_ERROR);
    KV_Dialog::setWorkerThreads(threads);
    int pictures = 0;
    EngineCommandLine c;
    c.mediaPath = path;
    KV_Dialog engine(c);
    if (!engine.mediaOpened() || !engine.ChangeDimension(1188, 600)) return 1;
    bool ended = false;
    FFMPEG_VIDEO_DATA record;
    std::vector<uint8_t> shown;
    PictureConverter converter;
    while (!ended) {
        engine.DecodeOnePacket();
        while (engine.pictureQueue().lock().takeOldest(record)) {
            if (record.isLast) {
                ended = true;
                break;
            }
            ++pictures;
            // As the window draws it.
            const int pitch = record.width * KV_Dialog::kShownBytesPerPixel;
            shown.resize(size_t(pitch) * record.height);
            if (!converter.convert(record.data.get(), record.width, record.height, record.width,
                                   record.height, engine.pictureColour(), 50, 50, shown.data(),
                                   pitch))
                return 1;
        }
    }
    if (pictures < frames - 1) {
        std::fprintf(stderr, "engine: only %d pictures\n", pictures);
        return 1;
    }
    return 0;
}

struct Run {
    double fps = -1, cpuFps = -1, peakMB = -1;
};

Run timed(const std::vector<std::string>& args, int frames) {
    const auto start = Clock::now();
    const pid_t pid = bench::spawn(args);
    const bench::Ended e = bench::waitFor(pid);
    const double seconds = bench::msBetween(start, Clock::now()) / 1000;
    if (!e.ok) {
        std::fprintf(stderr, "%s failed\n", args[0].c_str());
        return {};
    }
    return {frames / seconds, frames / e.cpuS, e.peakMB};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--engine")
        return engineChild(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    int seconds = 60, rounds = 3;
    std::string keep;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--seconds") seconds = std::max(1, std::atoi(argv[i + 1]));
        if (a == "--rounds") rounds = std::max(1, std::atoi(argv[i + 1]));
        if (a == "--keep") keep = argv[i + 1];
    }
    av_log_set_level(AV_LOG_ERROR);
    if (!fixture::h264Available()) {
        std::puts("no H.264 encoder");
        return 1;
    }
    const bench::WorkFolder work("bench-engine-pipeline", keep);
    if (work.path().empty()) return 1;
    const std::string& dir = work.path();
    std::printf("recordings in %s; load %.1f\n", dir.c_str(), bench::loadAverage());
    const int frames = seconds * 30;
    struct Input {
        const char* name;
        fixture::ColourMatrix matrix;
        std::string path;
    };
    Input inputs[] = {{"BT.601", fixture::ColourMatrix::Bt601, ""},
                      {"BT.709", fixture::ColourMatrix::Bt709, ""}};
    for (Input& input : inputs) {
        fixture::RecordingOptions o;
        input.path = dir + "/bench_pipeline_" + std::to_string(frames) +
                     (input.matrix == fixture::ColourMatrix::Bt709 ? "_bt709" : "") + ".mp4";
        o.path = input.path;
        o.width = 1920;
        o.height = 1080;
        o.frames = frames;
        o.gop = 30;
        o.codec = fixture::VideoCodec::H264;
        o.noise = 12;
        o.bitRate = 10000000;
        o.audio = fixture::AudioCodec::None;
        o.matrix = input.matrix;
        std::string error;
        if (!std::ifstream(o.path).good()) {
            std::printf("writing %s (once)...\n", o.path.c_str());
            std::fflush(stdout);
            if (!fixture::writeRecording(o, &error)) {
                std::fprintf(stderr, "cannot write the recording: %s\n", error.c_str());
                return 1;
            }
        }
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::printf(
        "recordings: 1920x1080 H.264 tagged BT.601 and BT.709, %d s (%d pictures), about "
        "10 Mbit/s, to 1188x600 bicubic, 32-bit\n",
        seconds, frames);

    std::string summary;
    const double loadBefore = bench::loadAverage();
    for (int threads : {1, 0}) {
        auto ffmpegFor = [&](const std::string& path) {
            std::vector<std::string> ffmpeg = {"ffmpeg", "-v", "error", "-nostdin"};
            if (threads > 0) {
                // One thread means one for the filters as well (ffmpeg's scaling
                // runs in slices over its filter threads otherwise).
                ffmpeg.insert(ffmpeg.end(), {"-threads", "1", "-filter_threads", "1"});
            }
            ffmpeg.insert(ffmpeg.end(),
                          {"-i", path, "-map", "0:v", "-vf",
                           "scale=1188:600:flags=bicubic,format=bgr0", "-f", "null", "-"});
            return ffmpeg;
        };
        const char* name = threads == 1 ? "1 thread" : "automatic threads";
        struct Side {
            Figures e, f, ec, fc, em, fm;
        } sides[2];
        for (int r = 0; r < rounds; ++r) {
            for (int k = 0; k < 2; ++k) {
                const int which = (r + k) % 2;
                const Input& input = inputs[which];
                const std::vector<std::string> engine = {
                    self, "--engine", input.path, std::to_string(threads), std::to_string(frames)};
                const std::vector<std::string> ffmpeg = ffmpegFor(input.path);
                const bool engineFirst = r % 2 == 0;
                Run a, b;
                if (!engineFirst) b = timed(ffmpeg, frames);
                a = timed(engine, frames);
                if (engineFirst) b = timed(ffmpeg, frames);
                Side& side = sides[which];
                side.e.add(a.fps);
                side.ec.add(a.cpuFps);
                side.em.add(a.peakMB);
                side.f.add(b.fps);
                side.fc.add(b.cpuFps);
                side.fm.add(b.peakMB);
                std::printf(
                    "  %s, %s round %d: engine %.1f fps (%.1f per CPU s, %.0f MB), ffmpeg %.1f "
                    "fps (%.1f per CPU s, %.0f MB), load %.1f\n",
                    threads == 1 ? "1 thread" : "automatic", input.name, r + 1, a.fps, a.cpuFps,
                    a.peakMB, b.fps, b.cpuFps, b.peakMB, bench::loadAverage());
                std::fflush(stdout);
            }
        }
        for (int which = 0; which < 2; ++which) {
            const Side& side = sides[which];
            std::printf(
                "%s, %s: engine %s fps (%s per CPU s, peak %s MB), ffmpeg %s fps (%s per CPU "
                "s, peak %s MB)\n",
                name, inputs[which].name, side.e.text(1).c_str(), side.ec.text(1).c_str(),
                side.em.text().c_str(), side.f.text(1).c_str(), side.fc.text(1).c_str(),
                side.fm.text().c_str());
            char part[200];
            std::snprintf(part, sizeof part, "%s %s %.2f wall [%.2f-%.2f], %.2f CPU", name,
                          inputs[which].name, side.e.median() / side.f.median(),
                          side.e.min() / side.f.max(), side.e.max() / side.f.min(),
                          side.ec.median() / side.fc.median());
            summary += (summary.empty() ? "" : "; ") + std::string(part);
        }
        std::fflush(stdout);
    }
    std::printf(
        "decode + bicubic scale to 1188x600, both as processes, engine / ffmpeg (%d "
        "rounds, load %.1f-%.1f): %s (goal >= 1.0)\n",
        rounds, std::min(loadBefore, bench::loadAverage()),
        std::max(loadBefore, bench::loadAverage()), summary.c_str());
    return 0;
}
