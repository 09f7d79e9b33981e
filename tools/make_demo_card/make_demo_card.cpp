// Writes a demo SD card for the viewer: a "recording" folder with the camera's
// sub-folders, pairs of front ("ch0") and rear ("ch1") recordings named with
// their time stamps, and the camera's default configuration in "conf".
//
// The recordings follow one drive from recording to recording. Their
// telemetry lies where the camera puts it: in the front MP4 recordings
// themselves, or in a ".korv" file in the folder's "data" sub-folder (one
// pair has it beside the video); one pair in six has none at all.
//
// Front frames show their index from 0 on, rear frames from 5000 on, so a
// screenshot tells which channel and which frame is on screen.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "FixtureWriter.h"
#include "TelemetryTrack.h"

extern "C" {
#include <libavutil/log.h>
}

namespace fs = std::filesystem;

namespace {

constexpr int rearFirstIndex = 5000;
// The viewer lists a front recording only when it is larger than this.
constexpr std::uintmax_t listedSize = 1048576;

void usage() {
    std::fprintf(stderr,
                 "usage: make_demo_card --out DIR [--recordings N] [--seconds S]\n"
                 "Writes DIR/recording/{normal,event,user,parking} with N pairs of front and\n"
                 "rear recordings of S seconds (defaults: 6 recordings of 20 s) and\n"
                 "DIR/conf/bbox.cfg with the camera's defaults.\n");
}

bool toInt(const char* text, int& value, int low, int high) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < low || v > high) return false;
    value = static_cast<int>(v);
    return true;
}

// "yyyy_MM_dd_hh_mm_ss" of a time counted in seconds.
std::string stamp(std::time_t t) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y_%m_%d_%H_%M_%S", &tm);
    return text;
}

// Where a recording's telemetry goes, by its number modulo six.
enum class Telemetry { KorvInData, InsideMp4, KorvBeside, None };
constexpr Telemetry telemetryPlan[6] = {Telemetry::KorvInData, Telemetry::InsideMp4,
                                        Telemetry::KorvBeside, Telemetry::None,
                                        Telemetry::InsideMp4,  Telemetry::KorvInData};

struct Job {
    fixture::RecordingOptions options;
    bool front;
    int recording = 0;  // which recording of the card
    Telemetry telemetry = Telemetry::None;
    fixture::TelemetryTrack track;
};

bool writeTelemetry(const Job& job, std::string& error) {
    switch (job.telemetry) {
        case Telemetry::InsideMp4:
            return fixture::appendMp4Telemetry(job.options.path, job.track, &error);
        case Telemetry::KorvInData:
        case Telemetry::KorvBeside: {
            const std::string korv =
                fixture::korvPathFor(job.options.path, job.telemetry == Telemetry::KorvInData
                                                           ? fixture::KorvPlace::DataFolder
                                                           : fixture::KorvPlace::Beside);
            std::error_code ec;
            fs::create_directories(fs::path(korv).parent_path(), ec);
            return fixture::writeKorv(korv, job.track, false, &error);
        }
        case Telemetry::None:
            break;
    }
    return true;
}

// The folders in the order recordings are spread over them, with the prefix
// the camera gives their file names.
struct Folder {
    const char* name;
    const char* prefix;
};
constexpr Folder folders[] = {{"normal", ""}, {"event", "e_"}, {"user", "u_"}, {"parking", "m_"}};

// The default configuration file as the viewer writes it for a new card.
bool writeDefaultConfig(const fs::path& path) {
    struct Line {
        const char* key;
        const char* value;
        bool blank;
    };
    const char* sched = "0,0,00_00,00_00,00_00,00_00,00_00,00_00";
    const Line lines[] = {
        {"version = ", "1.0.0", true},
        {"use event record = ", "1", true},
        {"usegsensor = ", "1", true},
        {"sensitivity = ", "3", true},
        {"use osd = ", "1", true},
        {"osd color = ", "0", true},
        {"use gps = ", "0", true},
        {"event beep = ", "0", true},
        {"format = ", "3", true},
        {"record time = ", "120", true},
        {"target dir = ", "/mnt/sd/recording", true},
        {"record type = ", "1", true},
        {"country code = ", "117", true},
        {"ch1 width = ", "1280", true},
        {"ch1 height = ", "720", true},
        {"ch1 bit rate = ", "8192", true},
        {"ch1 frame rate = ", "30", true},
        {"ch1 gop size = ", "30", true},
        {"ch1 qmax = ", "51", true},
        {"ch1 qmin = ", "0", true},
        {"ch1 audio enable = ", "1", true},
        {"ch1 use motion det = ", "1", false},
        {"ch1 flip mirror = ", "0", true},
        {"ch2 width = ", "720", true},
        {"ch2 height = ", "480", true},
        {"ch2 bit rate = ", "1024", true},
        {"ch2 frame rate = ", "30", true},
        {"ch2 gop size = ", "30", true},
        {"ch2 qmax = ", "51", true},
        {"ch2 qmin = ", "0", true},
        {"ch2 audio enable = ", "0", true},
        {"ch2 use motion det = ", "1", false},
        {"set time = ", "0", true},
        {"year = ", "2015", false},
        {"mon = ", "01", false},
        {"mday = ", "01", false},
        {"hour = ", "01", false},
        {"min = ", "01", false},
        {"sec = ", "01", false},
        {"sched sun = ", sched, false},
        {"sched mon = ", sched, false},
        {"sched tue = ", sched, false},
        {"sched wed = ", sched, false},
        {"sched thu = ", sched, false},
        {"sched fri = ", sched, false},
        {"sched sat = ", sched, false},
        {"dst = ", "0", true},
        {"dst from mon = ", "04", false},
        {"dst from mday = ", "01", false},
        {"dst from hour = ", "00", false},
        {"dst from min = ", "00", false},
        {"dst to mon = ", "11", false},
        {"dst to mday = ", "01", false},
        {"dst to hour = ", "00", false},
        {"dst to min = ", "00", false},
    };
    std::ofstream out(path, std::ios::binary);
    out << "# korvane configuration file\n\n";
    for (const Line& line : lines)
        out << line.key << line.value << (line.blank ? " " : "") << "\n\n";
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    av_log_set_level(AV_LOG_ERROR);
    std::string out;
    int recordings = 6;
    int seconds = 20;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            usage();
            return 0;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "make_demo_card: %s needs a value\n", arg.c_str());
            return 2;
        }
        const char* value = argv[++i];
        bool ok = true;
        if (arg == "--out")
            out = value;
        else if (arg == "--recordings")
            ok = toInt(value, recordings, 1, 1000);
        else if (arg == "--seconds")
            ok = toInt(value, seconds, 2, 3600);
        else {
            std::fprintf(stderr, "make_demo_card: unknown option %s\n", arg.c_str());
            usage();
            return 2;
        }
        if (!ok) {
            std::fprintf(stderr, "make_demo_card: bad value '%s' for %s\n", value, arg.c_str());
            return 2;
        }
    }
    if (out.empty()) {
        usage();
        return 2;
    }

    const fs::path card(out);
    const fs::path recording = card / "recording";
    std::error_code ec;
    for (const Folder& f : folders) fs::create_directories(recording / f.name, ec);
    fs::create_directories(card / "conf", ec);
    if (ec) {
        std::fprintf(stderr, "make_demo_card: cannot create %s: %s\n", out.c_str(),
                     ec.message().c_str());
        return 1;
    }
    if (!writeDefaultConfig(card / "conf" / "bbox.cfg")) {
        std::fprintf(stderr, "make_demo_card: cannot write conf/bbox.cfg\n");
        return 1;
    }

    // Consecutive recordings as the camera makes them, from 2015-03-02 10:00:00
    // on; every second rear file is stamped one second after its front file.
    // The drive brakes hard in the middle of the second recording, an event.
    const std::time_t start = 1425290400;
    const fixture::TelemetryTrack drive =
        fixture::demoDrive(double(recordings) * seconds, 1.5 * seconds);
    std::vector<Job> jobs;
    for (int r = 0; r < recordings; ++r) {
        const Folder& f = folders[r % 4];
        const std::time_t t = start + static_cast<std::time_t>(r) * seconds;
        const Telemetry telemetry = telemetryPlan[r % 6];
        const char* extension = telemetry == Telemetry::InsideMp4 ? ".mp4" : ".avi";
        for (const bool front : {true, false}) {
            const std::string name = std::string(f.prefix) + stamp(t + (!front && r % 2)) +
                                     (front ? "_ch0" : "_ch1") + extension;
            Job job;
            job.front = front;
            job.recording = r;
            if (front) {
                job.telemetry = telemetry;
                if (telemetry != Telemetry::None)
                    job.track = fixture::trackSlice(drive, r * seconds, seconds);
            }
            job.options.path = (recording / f.name / name).string();
            job.options.frames = seconds * 30;
            job.options.firstIndex = front ? 0 : rearFirstIndex;
            job.options.width = front ? 1280 : 640;
            job.options.height = front ? 720 : 360;
            jobs.push_back(job);
        }
    }

    // Progress on standard error, one line per recording as both its files
    // are written (standard output carries only the card's path).
    std::fprintf(stderr, "make_demo_card: writing %d recordings of %d s into %s\n", recordings,
                 seconds, recording.string().c_str());
    std::vector<std::atomic<int>> filesWritten(static_cast<size_t>(recordings));
    std::atomic<int> recordingsWritten{0};
    std::mutex progressLock;
    auto reportWritten = [&](const Job& job) {
        if (++filesWritten[static_cast<size_t>(job.recording)] != 2) return;
        std::lock_guard<std::mutex> lock(progressLock);
        std::fprintf(stderr, "make_demo_card: recording %d of %d written\n", ++recordingsWritten,
                     recordings);
    };

    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto worker = [&] {
        for (size_t j; (j = next++) < jobs.size() && !failed;) {
            Job& job = jobs[j];
            std::string error;
            bool ok = fixture::writeRecording(job.options, &error);
            // A short front recording may stay below the size the viewer lists;
            // key frames only make it large enough.
            if (ok && job.front && fs::file_size(job.options.path, ec) <= listedSize) {
                job.options.gop = 1;
                ok = fixture::writeRecording(job.options, &error);
            }
            if (ok && job.front && fs::file_size(job.options.path, ec) <= listedSize) {
                ok = false;
                error = "too small to be listed; use more seconds";
            }
            if (ok) ok = writeTelemetry(job, error);
            if (!ok) {
                std::fprintf(stderr, "make_demo_card: %s: %s\n", job.options.path.c_str(),
                             error.c_str());
                failed = true;
            } else {
                reportWritten(job);
            }
        }
    };
    const unsigned n = std::max(1u, std::min(std::thread::hardware_concurrency(), 16u));
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < n; ++i) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    if (failed) return 1;

    std::printf("%s\n", fs::absolute(recording).string().c_str());
    return 0;
}
