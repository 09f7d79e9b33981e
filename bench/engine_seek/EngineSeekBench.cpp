// Seeks and start-up as the user sees them, under an X server: every figure is
// the time from the command (or the program's start) to the picture it asks
// for on the screen, read back from the frame index painted into the
// recordings with a fast series of screen readings of the window's area, the
// same way for every program. The recordings are camera-like: 1920x1080 H.264
// at about 10 Mbit/s with grain, 30 s, shown in the viewer's large front area
// (1189x600); the rear 1280x720 in its rear area (697x468).
//
//   bench_engine_seek [--gop 30|300] [--seeks N] [--rounds R]
//       exact seek to a picture while playing: the engine as the viewer seeks
//       ("pause", "seek MS", "pause") against mpv ("seek S absolute+exact");
//       the same pictures for both, each seek timed to the target picture on
//       screen and followed by 0.3 s of play; then the same seeks paused
//       (the engine: "seek MS"). The processor time of a seek apart from the
//       play between seeks: what the seeks and the play after them used less
//       what the same wall time of plain play (measured before, 3 s) uses,
//       per seek; paused likewise. Peak and resident memory after the seeks.
//       Rounds (5) interleaved, the side that goes first alternating
//   bench_engine_seek --pair [--seeks N] [--rounds R]
//       the same seek sent to both engines (front key frame every 30, rear
//       every 40): until both show their target, and how far apart they land,
//       against the front engine alone, rounds interleaved
//   bench_engine_seek --start [--rounds R]
//       start -> first picture of the 1080p front on screen: the engine
//       against mpv and ffplay, in turn
//
// Options: --keep DIR (where the recordings are written once and kept; without
// it, a folder of the benchmark's own under the temporary folder, removed at
// the end). mpv comes
// with scripts/setup-bench-deps. Both draw through X shared memory: on a
// display numbered 10 or more mpv would not, so the benchmark then runs on an
// X server of its own below 10. The last line is the goal's figure.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

#include "BenchSupport.h"
#include "EngineProtocol.h"
#include "FixtureWriter.h"

namespace {

using bench::Area;
using bench::Clock;
using bench::Figures;

const Area frontArea{9, 118, 1189, 600};
const Area rearArea{1215, 118, 697, 468};
constexpr int clipFrames = 900;  // 30 s
constexpr int rearOffset = 8000;
constexpr int landingTimeoutMs = 8000;

std::string engineProgram;
// mpv's command socket lies in the benchmark's own folder.
std::string socketFolder = "/tmp";

// Writes the recording once; the engines find their channel by the name
// ("disp0" front, "disp1" rear), so each lies in a folder of its own.
std::string recording(const std::string& dir, const std::string& folder, bool rear, int gop) {
    const std::string path = dir + "/" + folder + (rear ? "/disp1.mp4" : "/disp0.mp4");
    std::filesystem::create_directories(dir + "/" + folder);
    if (std::ifstream(path).good()) return path;
    std::printf("writing %s (once)...\n", path.c_str());
    std::fflush(stdout);
    fixture::RecordingOptions o;
    o.path = path;
    o.codec = fixture::VideoCodec::H264;
    o.width = rear ? 1280 : 1920;
    o.height = rear ? 720 : 1080;
    o.frames = clipFrames;
    o.gop = gop;
    o.noise = 12;
    o.bitRate = rear ? 5000000 : 10000000;
    o.firstIndex = rear ? rearOffset : 0;
    o.audio = fixture::AudioCodec::None;
    std::string error;
    if (!fixture::writeRecording(o, &error)) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), error.c_str());
        std::exit(1);
    }
    return path;
}

// Pictures spread over the recording, each far from the one before (so that
// the play between two seeks never passes through the next target), and far
// enough from the end that a player never reaches it.
std::vector<int> targetPictures(int count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<int> targets;
    int last = 0;
    while (int(targets.size()) < count) {
        const int p = 30 + int(random() % unsigned(clipFrames - 300));
        if (std::abs(p - last) < 90) continue;
        targets.push_back(p);
        last = p;
    }
    return targets;
}

// The command's time value for a picture: the engine lands on the first
// picture at or after the millisecond, mpv's exact seek on the first picture
// whose time is not before it; both land on the picture.
int millisecondsOf(int picture) { return picture * 1000 / 30; }

// One player on the screen that takes seek commands.
class Player {
public:
    virtual ~Player() = default;
    virtual bool start() = 0;
    virtual void seek(int picture) = 0;
    // Pauses, or resumes when paused.
    virtual void pause() = 0;
    virtual pid_t pid() const = 0;
};

class EnginePlayer : public Player {
public:
    EnginePlayer(std::string file, Area area, int port)
        : file_(std::move(file)), area_(area), port_(port) {}
    ~EnginePlayer() override { bench::stop(pid_); }
    bool start() override {
        pid_ =
            bench::spawn(bench::engineArgs(engineProgram, file_, area_), {"SDL_AUDIODRIVER=dummy"});
        return pid_ > 0;
    }
    // As the viewer seeks while playing: pause, seek, resume; while paused
    // only the seek.
    void seek(int picture) override {
        const std::string seek = "seek " + std::to_string(millisecondsOf(picture));
        if (paused_) {
            commands_.send(port_, seek);
            return;
        }
        commands_.send(port_, "pause");
        commands_.send(port_, seek);
        commands_.send(port_, "pause");
    }
    void pause() override {
        commands_.send(port_, "pause");
        paused_ = !paused_;
    }
    pid_t pid() const override { return pid_; }

private:
    std::string file_;
    Area area_;
    int port_;
    pid_t pid_ = -1;
    bool paused_ = false;
    bench::EngineCommands commands_;
};

class MpvPlayer : public Player {
public:
    MpvPlayer(std::string file, Area area) : file_(std::move(file)), area_(area) {
        socket_ = socketFolder + "/mpv-" + std::to_string(getpid());
    }
    ~MpvPlayer() override {
        bench::stop(pid_);
        unlink(socket_.c_str());
    }
    bool start() override {
        unlink(socket_.c_str());
        pid_ = bench::spawn(bench::mpvArgs(file_, area_, socket_));
        return pid_ > 0 && commands_.connectTo(socket_, 10000);
    }
    void seek(int picture) override {
        char command[128];
        std::snprintf(command, sizeof command,
                      "{\"command\":[\"seek\",\"%.3f\",\"absolute+exact\"]}",
                      millisecondsOf(picture) / 1000.0);
        commands_.send(command);
    }
    void pause() override { commands_.send("{\"command\":[\"cycle\",\"pause\"]}"); }
    pid_t pid() const override { return pid_; }

private:
    std::string file_;
    Area area_;
    std::string socket_;
    pid_t pid_ = -1;
    bench::MpvCommands commands_;
};

struct SeekRound {
    Figures ms;
    int onTarget = 0;  // the first new picture was the target
    int landed = 0;    // the target showed at all
    // Processor time of one seek apart from the play around it: the time used
    // over the seeks (each with the moment of play after it) less what the
    // same wall time of plain play uses, per seek; playing and paused.
    double extraCpuMs = 0, extraCpuPausedMs = 0;
    double playCpuPerS = 0;  // plain play
    double peakMB = 0, residentMB = 0;
    std::string drawing;
};

// CPU milliseconds per second of the player over a stretch of what it does now.
double cpuRate(const Player& player, int ms) {
    const double cpu0 = bench::processCpuMs(player.pid());
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return (bench::processCpuMs(player.pid()) - cpu0) / (bench::msBetween(t0, Clock::now()) / 1e3);
}

// Seeks through the pictures, each timed from the command to the target on
// screen and followed by a moment of play (or of pause); the processor time
// those took beyond plain play (or pause), per seek.
double seekSeries(bench::ScreenReader& screen, Player& player, const Area& area,
                  const std::vector<int>& targets, double baseCpuPerS, SeekRound* timed) {
    const double cpu0 = bench::processCpuMs(player.pid());
    const auto t0 = Clock::now();
    for (int target : targets) {
        const int before = screen.indexIn(area);
        const auto s0 = Clock::now();
        player.seek(target);
        int first = -1;
        // The first picture that is not the play going on from before.
        screen.waitIndex(
            area, [&](int i) { return i >= 0 && std::abs(i - before) > 8; }, landingTimeoutMs,
            &first);
        const auto s1 = first == target
                            ? Clock::now()
                            : screen.waitIndex(
                                  area, [&](int i) { return i == target; }, landingTimeoutMs);
        if (timed) {
            if (first == target) ++timed->onTarget;
            if (s1 != Clock::time_point()) {
                ++timed->landed;
                timed->ms.add(bench::msBetween(s0, s1));
            }
        }
        // The player plays on (or stays paused) a moment before the next seek.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    const double cpu = bench::processCpuMs(player.pid()) - cpu0;
    const double wallS = bench::msBetween(t0, Clock::now()) / 1e3;
    return (cpu - baseCpuPerS * wallS) / double(targets.size());
}

// One player through the seeks while playing, then paused.
SeekRound seekRound(bench::ScreenReader& screen, Player& player, const Area& area,
                    const std::vector<int>& targets) {
    SeekRound round;
    if (!player.start() || screen.waitIndex(
                               area, [](int i) { return i >= 0; }, 20000) == Clock::time_point()) {
        std::fprintf(stderr, "the player shows no picture\n");
        return round;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    round.drawing = bench::drawingPath(player.pid());
    round.playCpuPerS = cpuRate(player, 3000);
    round.extraCpuMs = seekSeries(screen, player, area, targets, round.playCpuPerS, &round);
    player.pause();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const double pausedCpuPerS = cpuRate(player, 2000);
    std::vector<int> pausedTargets(targets.rbegin(), targets.rend());
    round.extraCpuPausedMs =
        seekSeries(screen, player, area, pausedTargets, pausedCpuPerS, nullptr);
    round.peakMB = bench::processPeakMB(player.pid());
    round.residentMB = bench::processResidentMB(player.pid());
    return round;
}

int exactSeeks(const std::string& dir, int gop, int seeks, int rounds, bool haveMpv,
               const bench::SharedMemoryDisplay& display) {
    const std::string front = recording(dir, "seek_gop" + std::to_string(gop), false, gop);
    bench::ScreenReader screen;
    const double loadBefore = bench::loadAverage();
    Figures engineMs, mpvMs, engineCpu, mpvCpu, enginePausedCpu, mpvPausedCpu, enginePlay, mpvPlay,
        ratios, engineMB, mpvMB, engineNowMB, mpvNowMB;
    int engineOn = 0, mpvOn = 0, engineLanded = 0, mpvLanded = 0;
    std::string engineDrawing, mpvDrawing;
    for (int r = 0; r < rounds; ++r) {
        const std::vector<int> targets = targetPictures(seeks, 7 + unsigned(r));
        double roundCpu[2] = {-1, -1};
        for (int side = 0; side < 2; ++side) {
            const bool engine = (side == 0) == (r % 2 == 0);
            if (!engine && !haveMpv) continue;
            std::unique_ptr<Player> player;
            if (engine)
                player =
                    std::make_unique<EnginePlayer>(front, frontArea, protocol::kFrontCommandPort);
            else
                player = std::make_unique<MpvPlayer>(front, frontArea);
            const SeekRound round = seekRound(screen, *player, frontArea, targets);
            player.reset();
            std::printf(
                "  round %d %-6s: median %.0f ms [%.0f-%.0f], %d/%d on target; CPU per seek "
                "beyond play %.0f ms playing, %.0f ms paused (play alone %.0f ms/s); peak %.0f "
                "MB, %.0f MB after the seeks; load %.1f\n",
                r + 1, engine ? "engine" : "mpv", round.ms.median(), round.ms.min(), round.ms.max(),
                round.onTarget, seeks, round.extraCpuMs, round.extraCpuPausedMs, round.playCpuPerS,
                round.peakMB, round.residentMB, bench::loadAverage());
            std::fflush(stdout);
            Figures& ms = engine ? engineMs : mpvMs;
            ms.values.insert(ms.values.end(), round.ms.values.begin(), round.ms.values.end());
            roundCpu[engine ? 0 : 1] = round.extraCpuMs;
            (engine ? engineCpu : mpvCpu).add(round.extraCpuMs);
            (engine ? enginePausedCpu : mpvPausedCpu).add(round.extraCpuPausedMs);
            (engine ? enginePlay : mpvPlay).add(round.playCpuPerS);
            (engine ? engineMB : mpvMB).add(round.peakMB);
            (engine ? engineNowMB : mpvNowMB).add(round.residentMB);
            (engine ? engineOn : mpvOn) += round.onTarget;
            (engine ? engineLanded : mpvLanded) += round.landed;
            (engine ? engineDrawing : mpvDrawing) = round.drawing;
        }
        if (roundCpu[0] > 0 && roundCpu[1] > 0) ratios.add(roundCpu[0] / roundCpu[1]);
    }
    const int total = seeks * rounds;
    const double load0 = std::min(loadBefore, bench::loadAverage()),
                 load1 = std::max(loadBefore, bench::loadAverage());
    std::printf("drawing on %s%s: engine through %s, mpv through %s\n", display.name().c_str(),
                display.own() ? " (the benchmark's own X server)" : "", engineDrawing.c_str(),
                mpvDrawing.c_str());
    std::printf(
        "peak memory: engine %s MB, mpv %s MB, ratio %.2f; resident after the seeks: engine %s "
        "MB, mpv %s MB, ratio %.2f (goal <= 0.75)\n",
        engineMB.text().c_str(), mpvMB.text().c_str(),
        mpvMB.median() > 0 ? engineMB.median() / mpvMB.median() : -1.0, engineNowMB.text().c_str(),
        mpvNowMB.text().c_str(),
        mpvNowMB.median() > 0 ? engineNowMB.median() / mpvNowMB.median() : -1.0);
    std::printf(
        "exact seek -> new picture on screen, key frame every %d (%d seeks, load %.1f-%.1f): "
        "engine %.0f ms [p10 %.0f-p90 %.0f], %d/%d on target (%d landed); mpv --hr-seek "
        "%.0f ms [p10 %.0f-p90 %.0f], %d/%d (%d landed); ratio %.2f (goal <= 0.85)\n",
        gop, total, load0, load1, engineMs.median(), engineMs.at(0.1), engineMs.at(0.9), engineOn,
        total, engineLanded, mpvMs.median(), mpvMs.at(0.1), mpvMs.at(0.9), mpvOn, total, mpvLanded,
        mpvMs.median() > 0 ? engineMs.median() / mpvMs.median() : -1.0);
    std::printf(
        "CPU of an exact seek beyond the play around it, key frame every %d (%d rounds of %d "
        "seeks, load %.1f-%.1f): while playing engine %s ms, mpv %s ms, ratio %.2f [%.2f-%.2f] "
        "(goal <= 1.5); paused engine %s ms, mpv %s ms; plain play engine %s ms/s, mpv %s "
        "ms/s\n",
        gop, rounds, seeks, load0, load1, engineCpu.text().c_str(), mpvCpu.text().c_str(),
        mpvCpu.median() > 0 ? engineCpu.median() / mpvCpu.median() : -1.0, ratios.min(),
        ratios.max(), enginePausedCpu.text().c_str(), mpvPausedCpu.text().c_str(),
        enginePlay.text().c_str(), mpvPlay.text().c_str());
    return 0;
}

// The same seek to both engines, as the viewer sends it (front first), against
// the front engine alone.
int pairSeeks(const std::string& dir, int seeks, int rounds) {
    const std::string front = recording(dir, "pair_front", false, 30);
    const std::string rear = recording(dir, "pair_rear", true, 40);
    bench::ScreenReader screen;
    bench::EngineCommands commands;
    const double loadBefore = bench::loadAverage();
    Figures both, apart, alone;
    for (int r = 0; r < rounds; ++r) {
        const std::vector<int> targets = targetPictures(seeks, 11 + unsigned(r));
        for (int side = 0; side < 2; ++side) {
            const bool pair = (side == 0) == (r % 2 == 0);
            const pid_t frontPid = bench::spawn(bench::engineArgs(engineProgram, front, frontArea),
                                                {"SDL_AUDIODRIVER=dummy"});
            pid_t rearPid = -1;
            if (pair) {
                rearPid = bench::spawn(bench::engineArgs(engineProgram, rear, rearArea),
                                       {"SDL_AUDIODRIVER=dummy"});
            }
            const bool shown =
                screen.waitIndex(
                    frontArea, [](int i) { return i >= 0; }, 20000) != Clock::time_point() &&
                (!pair || screen.waitIndex(
                              rearArea, [](int i) { return i >= rearOffset; }, 20000) !=
                              Clock::time_point());
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            Figures roundMs, roundApart;
            for (int target : targets) {
                if (!shown) break;
                const auto t0 = Clock::now();
                for (const char* word : {"pause", "seek", "pause"}) {
                    const std::string text = std::string(word) == "seek"
                                                 ? "seek " + std::to_string(millisecondsOf(target))
                                                 : word;
                    commands.send(protocol::kFrontCommandPort, text);
                    if (pair) commands.send(protocol::kRearCommandPort, text);
                }
                // Both areas read in turn until each shows its target.
                Clock::time_point frontAt, rearAt;
                const auto end = t0 + std::chrono::milliseconds(landingTimeoutMs);
                while (
                    (frontAt == Clock::time_point() || (pair && rearAt == Clock::time_point())) &&
                    Clock::now() < end) {
                    if (frontAt == Clock::time_point() && screen.indexIn(frontArea) == target)
                        frontAt = Clock::now();
                    if (pair && rearAt == Clock::time_point() &&
                        screen.indexIn(rearArea) == target + rearOffset)
                        rearAt = Clock::now();
                }
                if (frontAt != Clock::time_point() && (!pair || rearAt != Clock::time_point())) {
                    const double f = bench::msBetween(t0, frontAt);
                    const double b = pair ? bench::msBetween(t0, rearAt) : f;
                    roundMs.add(std::max(f, b));
                    if (pair) roundApart.add(std::abs(f - b));
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            }
            bench::stop(frontPid);
            bench::stop(rearPid);
            std::printf(
                "  round %d %-10s: until %s on screen %.0f ms [%.0f-%.0f] (%zu/%d)%s, "
                "load %.1f\n",
                r + 1, pair ? "both" : "front only", pair ? "both" : "it", roundMs.median(),
                roundMs.min(), roundMs.max(), roundMs.size(), seeks,
                pair ? (", apart " + roundApart.text() + " ms").c_str() : "", bench::loadAverage());
            std::fflush(stdout);
            Figures& into = pair ? both : alone;
            into.values.insert(into.values.end(), roundMs.values.begin(), roundMs.values.end());
            if (pair)
                apart.values.insert(apart.values.end(), roundApart.values.begin(),
                                    roundApart.values.end());
        }
    }
    std::printf(
        "the same seek sent to both engines (front key frame every 30, rear every 40; %zu "
        "seeks, load %.1f-%.1f): both on screen %.0f ms [p10 %.0f-p90 %.0f], landings "
        "apart %.0f ms (max %.0f); one engine alone %.0f ms [p10 %.0f-p90 %.0f]; ratio "
        "%.2f (goal <= 1.10)\n",
        both.size(), std::min(loadBefore, bench::loadAverage()),
        std::max(loadBefore, bench::loadAverage()), both.median(), both.at(0.1), both.at(0.9),
        apart.median(), apart.max(), alone.median(), alone.at(0.1), alone.at(0.9),
        alone.median() > 0 ? both.median() / alone.median() : -1.0);
    return 0;
}

// From the program's start to the first picture of the front on screen.
int startToPicture(const std::string& dir, int rounds, bool haveMpv) {
    const std::string front = recording(dir, "seek_gop30", false, 30);
    const bool haveFfplay = bench::commandExists("ffplay");
    bench::ScreenReader screen;
    const double loadBefore = bench::loadAverage();
    struct Side {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> env;
        Figures ms, peakMB;
    };
    std::vector<Side> sides;
    sides.push_back({"engine",
                     bench::engineArgs(engineProgram, front, frontArea),
                     {"SDL_AUDIODRIVER=dummy"},
                     {},
                     {}});
    if (haveMpv) sides.push_back({"mpv", bench::mpvArgs(front, frontArea), {}, {}, {}});
    if (haveFfplay) {
        sides.push_back(
            {"ffplay",
             // The picture fills the area, as the others draw it.
             {"ffplay", "-loglevel", "quiet", "-noborder", "-an", "-vf",
              "scale=" + std::to_string(frontArea.width) + ":" + std::to_string(frontArea.height) +
                  ":flags=bicubic,setdar=" + std::to_string(frontArea.width) + "/" +
                  std::to_string(frontArea.height),
              "-left", std::to_string(frontArea.x), "-top", std::to_string(frontArea.y), "-x",
              std::to_string(frontArea.width), "-y", std::to_string(frontArea.height), front},
             {"SDL_AUDIODRIVER=dummy"},
             {},
             {}});
    }
    for (int r = 0; r < rounds; ++r) {
        for (size_t k = 0; k < sides.size(); ++k) {
            Side& side = sides[(k + size_t(r)) % sides.size()];
            // Nothing readable on the screen before the start.
            screen.waitIndex(
                frontArea, [](int i) { return i < 0; }, 5000);
            const auto t0 = Clock::now();
            const pid_t pid = bench::spawn(side.args, side.env);
            const auto t1 = screen.waitIndex(
                frontArea, [](int i) { return i >= 0; }, 20000);
            if (t1 != Clock::time_point()) side.ms.add(bench::msBetween(t0, t1));
            side.peakMB.add(bench::stop(pid).peakMB);
        }
    }
    std::string others;
    for (size_t k = 1; k < sides.size(); ++k)
        others += std::string(", ") + sides[k].name + " " + sides[k].ms.text() + " ms";
    std::printf("peak memory to the first picture and on: ");
    for (const Side& side : sides) std::printf("%s %s MB  ", side.name, side.peakMB.text().c_str());
    std::printf("\n");
    const double mpvMs = haveMpv ? sides[1].ms.median() : -1;
    std::printf(
        "start -> first picture, 1080p front (%d rounds, load %.1f-%.1f): engine %s ms%s; "
        "ratio to mpv %.2f (goal: keep <= 0.85)\n",
        rounds, std::min(loadBefore, bench::loadAverage()),
        std::max(loadBefore, bench::loadAverage()), sides[0].ms.text().c_str(), others.c_str(),
        mpvMs > 0 ? sides[0].ms.median() / mpvMs : -1.0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int seeks = 20, rounds = 5, gop = 30;
    std::string keep, mode = "seek";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--pair") mode = "pair";
        if (a == "--start") mode = "start";
        if (a == "--seeks" && more) seeks = std::max(1, std::atoi(argv[++i]));
        if (a == "--rounds" && more) rounds = std::max(1, std::atoi(argv[++i]));
        if (a == "--gop" && more) gop = std::atoi(argv[++i]) == 300 ? 300 : 30;
        if (a == "--keep" && more) keep = argv[++i];
    }
    if (!getenv("DISPLAY")) {
        std::puts("bench_engine_seek needs an X server (run it under xvfb-run)");
        return 1;
    }
    // Both sides draw through X shared memory (before anything opens the display).
    const bench::SharedMemoryDisplay display;
    if (!fixture::h264Available()) {
        std::puts("no H.264 encoder");
        return 1;
    }
    const bench::WorkFolder work("bench-engine-seek", keep);
    if (work.path().empty()) return 1;
    const std::string& dir = work.path();
    socketFolder = dir;
    // The engines' named locks are this run's own, apart from any other
    // engine on the machine.
    setenv("VELMOR_LOCK_DIR", (dir + "/locks").c_str(), 1);
    std::printf("recordings in %s; load %.1f\n", dir.c_str(), bench::loadAverage());
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    engineProgram = self.substr(0, self.rfind('/')) + "/KV_MediaPlayer";
    const bool haveMpv = bench::commandExists("mpv");
    if (!haveMpv) std::puts("mpv is not installed (bash scripts/setup-bench-deps)");

    if (mode == "pair") return pairSeeks(dir, seeks, rounds);
    if (mode == "start") return startToPicture(dir, std::max(rounds, 5), haveMpv);
    return exactSeeks(dir, gop, seeks, rounds, haveMpv, display);
}
