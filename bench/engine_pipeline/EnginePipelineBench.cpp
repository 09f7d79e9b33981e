// Throughput of the engine's decode -> scale -> queue pipeline, unpaced, on a
// 1920x1080 30 fps recording scaled to 1188x600, against FFmpeg's own
// single-threaded decoding of the same file. Prints pipeline fps / decode fps.
//
//   bench_engine_pipeline [--frames N] [--keep DIR]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FixtureWriter.h"
#include "KV_Dialog.h"

namespace {

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// One run of the unpaced pipeline, in pictures per second.
double pipelineFps(const std::string& path, int frames) {
    double best = 0;
    for (int run = 0; run < 1; ++run) {
        EngineCommandLine c;
        c.mediaPath = path;
        KV_Dialog engine(c);
        if (!engine.mediaOpened() || !engine.ChangeDimension(1188, 600)) return 0;
        const auto start = std::chrono::steady_clock::now();
        int pictures = 0;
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
        const double fps = pictures / seconds(start, std::chrono::steady_clock::now());
        if (pictures < frames - 1) std::fprintf(stderr, "only %d pictures\n", pictures);
        if (fps > best) best = fps;
    }
    return best;
}

double ffmpegFps(const std::string& path, int frames) {
    double best = 0;
    const std::string cmd =
        "ffmpeg -v error -nostdin -threads 1 -i '" + path + "' -map 0:v -f null - 2>/dev/null";
    for (int run = 0; run < 1; ++run) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(cmd.c_str()) != 0) return 0;
        const double fps = frames / seconds(start, std::chrono::steady_clock::now());
        if (fps > best) best = fps;
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 300;
    std::string dir = "/tmp";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--frames") frames = std::atoi(argv[i + 1]);
        if (a == "--keep") dir = argv[i + 1];
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    av_log_set_level(AV_LOG_ERROR);

    fixture::RecordingOptions o;
    o.path = dir + "/bench_1080p.mp4";
    o.width = 1920;
    o.height = 1080;
    o.frames = frames;
    o.codec = fixture::h264Available() ? fixture::VideoCodec::H264 : fixture::VideoCodec::Mpeg4;
    o.audio = fixture::AudioCodec::None;
    std::string error;
    if (!fixture::writeRecording(o, &error)) {
        std::fprintf(stderr, "cannot write the recording: %s\n", error.c_str());
        return 1;
    }
    // The two in turn, five times each; medians, as the machine's speed drifts.
    std::vector<double> decodeRuns, pipelineRuns;
    for (int i = 0; i < 5; ++i) {
        decodeRuns.push_back(ffmpegFps(o.path, frames));
        pipelineRuns.push_back(pipelineFps(o.path, frames));
    }
    std::sort(decodeRuns.begin(), decodeRuns.end());
    std::sort(pipelineRuns.begin(), pipelineRuns.end());
    const double decodeOnly = decodeRuns[2];
    const double pipeline = pipelineRuns[2];
    std::printf("recording: 1920x1080 %s, %d frames\n",
                o.codec == fixture::VideoCodec::H264 ? "h264" : "mpeg4", frames);
    std::printf("decode only (ffmpeg -threads 1): %.1f fps (median of 5)\n", decodeOnly);
    std::printf("engine pipeline to 1188x600:     %.1f fps (median of 5)\n", pipeline);
    std::printf("ratio pipeline/decode: %.2f\n", decodeOnly > 0 ? pipeline / decodeOnly : 0.0);
    return 0;
}
