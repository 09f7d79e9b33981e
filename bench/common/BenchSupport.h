#pragma once
// What the benchmarks share: child processes with their CPU time and peak
// memory, figures with their spread, the load, the picture a window shows on
// the X server (read back from the frame index painted into the fixtures), and
// the two programs' command channels (the engine's UDP port, mpv's IPC socket).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "EngineProtocol.h"
#include "FrameIndexCode.h"
#include "PortOwner.h"

extern char** environ;

namespace bench {

using Clock = std::chrono::steady_clock;

inline double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

inline double loadAverage() {
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

// The folder a benchmark writes its recordings into: a new one of its own
// under the temporary folder ($TMPDIR, else /tmp), removed at the end; or,
// when one is given (to keep recordings from one run to the next), that one,
// left in place.
class WorkFolder {
public:
    WorkFolder(const std::string& name, const std::string& keep) {
        if (!keep.empty()) {
            std::filesystem::create_directories(keep);
            path_ = keep;
            return;
        }
        const char* tmp = getenv("TMPDIR");
        std::string pattern =
            std::string(tmp && *tmp ? tmp : "/tmp") + "/velmor-" + name + "-XXXXXX";
        if (mkdtemp(pattern.data())) {
            path_ = pattern;
            own_ = true;
        }
    }
    ~WorkFolder() {
        std::error_code ignored;
        if (own_) std::filesystem::remove_all(path_, ignored);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    // Empty when no folder could be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool own_ = false;
};

// A set of measurements: median and spread.
struct Figures {
    std::vector<double> values;
    void add(double v) { values.push_back(v); }
    bool empty() const { return values.empty(); }
    size_t size() const { return values.size(); }
    double at(double fraction) const {
        if (values.empty()) return -1;
        std::vector<double> v = values;
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, size_t(fraction * double(v.size() - 1) + 0.5))];
    }
    double median() const { return at(0.5); }
    double min() const { return at(0); }
    double max() const { return at(1); }
    // "12.3 [10.1-15.0]" with the given decimals.
    std::string text(int decimals = 0) const {
        char out[96];
        std::snprintf(out, sizeof out, "%.*f [%.*f-%.*f]", decimals, median(), decimals, min(),
                      decimals, max());
        return out;
    }
};

// A child process with the given arguments and extra environment; -1 when it
// cannot be started.
inline pid_t spawn(const std::vector<std::string>& args,
                   const std::vector<std::string>& extraEnv = {}) {
    std::vector<std::string> store = args;
    std::vector<char*> argv;
    for (std::string& a : store) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore = extraEnv;
    for (char** e = environ; *e; ++e) envStore.push_back(*e);
    std::vector<char*> envp;
    for (std::string& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    return pid;
}

// Peak resident memory of a running process in MB (0 once it has ended).
inline double processPeakMB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// Resident memory of a running process in MB now (0 once it has ended).
inline double processResidentMB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

struct Ended {
    bool ok = false;    // exited with status 0
    double cpuS = 0;    // user + system seconds, all threads
    double peakMB = 0;  // peak resident memory
};

// Waits for the child to end, or ends it first (SIGTERM, then SIGKILL) when
// `terminate` is set. The peak memory is read from the running process: what
// the kernel reports for an ended child also counts the memory of this
// process, from which it was started.
inline Ended waitFor(pid_t pid, bool terminate = false) {
    Ended e;
    if (pid <= 0) return e;
    e.peakMB = processPeakMB(pid);
    if (terminate) kill(pid, SIGTERM);
    for (int waited = 0;; ++waited) {
        int status = 0;
        rusage usage{};
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) {
            e.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            e.cpuS = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
                     usage.ru_stime.tv_usec / 1e6;
            return e;
        }
        if (done < 0) return e;
        e.peakMB = std::max(e.peakMB, processPeakMB(pid));
        if (terminate && waited == 300) kill(pid, SIGKILL);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Ends a child that plays on and collects it.
inline Ended stop(pid_t pid) { return waitFor(pid, true); }

// CPU milliseconds a running process has used so far, all threads.
inline double processCpuMs(pid_t pid) {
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

inline bool commandExists(const char* name) {
    const std::string check = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(check.c_str()) == 0;
}

// A rectangle of the screen.
struct Area {
    int x = 0, y = 0, width = 0, height = 0;
};

// The frame index a window on the X server shows, read from the screen as the
// user sees it: only the rows that the reader looks at are fetched, so one
// reading takes well under a millisecond and a picture shown for one frame
// time is not missed.
class ScreenReader {
public:
    ScreenReader();
    ~ScreenReader();
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;
    bool ok() const { return display_ != nullptr; }

    // The index shown in the area, or -1 when none can be read there.
    int indexIn(const Area& a);

    // Waits until the area shows an index that `wanted` accepts; the time it
    // was first seen, or Clock::time_point() after the deadline.
    template <typename Wanted>
    Clock::time_point waitIndex(const Area& a, Wanted wanted, int timeoutMs, int* seen = nullptr) {
        const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Clock::now() < end) {
            const int index = indexIn(a);
            if (wanted(index)) {
                if (seen) *seen = index;
                return Clock::now();
            }
            betweenReads();
        }
        return {};
    }

    // The pause between two reads of a watch: the watcher gives the processor
    // up, so that on a machine of few cores it does not take the time of what
    // it times (a user's machine has no one watching). It costs at most a
    // millisecond of resolution.
    static void betweenReads() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

private:
    void* display_;
    std::vector<uint8_t> buffer_;
};

// The engines' tick count: the system's monotonic clock in milliseconds, cut
// to 32 bits.
inline uint32_t tickMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint32_t(uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u);
}

// The engine's command port, from a socket that stays open (the engine takes
// commands only from live sockets of its own user).
class EngineCommands {
public:
    EngineCommands() : fd_(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {}
    ~EngineCommands() { close(fd_); }
    void send(int port, const std::string& text) const {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(uint16_t(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        sendto(fd_, text.data(), text.size(), 0, reinterpret_cast<const sockaddr*>(&a), sizeof a);
    }
    // As the viewer sends a command to both engines: front first, each with
    // the same moment after a NUL.
    void sendToBoth(const std::string& text) const {
        std::string datagram = text;
        datagram.push_back('\0');
        datagram += std::to_string(tickMs());
        send(protocol::kFrontCommandPort, datagram);
        send(protocol::kRearCommandPort, datagram);
    }
    // Holds a new engine at its first picture, as the viewer does once the
    // engine listens: a "pause" stamped with the moment it was started.
    void hold(int port, uint32_t launched) const {
        std::string datagram = protocol::command::kPause;
        datagram.push_back('\0');
        datagram += std::to_string(launched);
        send(port, datagram);
    }

private:
    int fd_;
};

// The engines' state reports, as the viewer reads them.
class StateReports {
public:
    StateReports() : fd_(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(protocol::kStateReportPort);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bound_ = bind(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
    }
    ~StateReports() { close(fd_); }
    bool bound() const { return bound_; }
    // Waits for a report that contains `text`; false after the time-out.
    bool waitFor(const char* text, int timeoutMs) const {
        const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        char buffer[256];
        while (Clock::now() < end) {
            pollfd p{fd_, POLLIN, 20};
            if (poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = recv(fd_, buffer, sizeof buffer - 1, 0);
            if (n <= 0) continue;
            buffer[n] = 0;
            if (std::strstr(buffer, text)) return true;
        }
        return false;
    }
    // Waits until every one of the texts has been reported, in any order;
    // false after the time-out.
    bool waitForAll(std::vector<std::string> texts, int timeoutMs) const {
        const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        char buffer[256];
        while (!texts.empty() && Clock::now() < end) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = recv(fd_, buffer, sizeof buffer - 1, 0);
            if (n <= 0) continue;
            buffer[n] = 0;
            texts.erase(std::remove_if(texts.begin(), texts.end(),
                                       [&](const std::string& t) {
                                           return std::strstr(buffer, t.c_str()) != nullptr;
                                       }),
                        texts.end());
        }
        return texts.empty();
    }
    // Drops what is waiting.
    void drain() const {
        char buffer[256];
        while (recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
        }
    }

private:
    int fd_;
    bool bound_ = false;
};

// Waits until the port is bound or the process has ended; false then or
// after the time-out.
inline bool waitPortBound(int port, pid_t pid, int timeoutMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < end) {
        if (protocol::udpPortBound(static_cast<uint16_t>(port))) return true;
        if (kill(pid, 0) != 0) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// How a process draws on the X server: "shared memory" when it has an X
// shared-memory segment attached (MIT-SHM), else "X requests" (each picture
// sent through the connection).
inline std::string drawingPath(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    while (std::getline(in, line))
        if (line.find("/SYSV") != std::string::npos) return "shared memory";
    return "X requests";
}

// mpv draws through X shared memory only on displays it takes for local ones:
// ":N" with N below 10 (from :10 on it takes the display for a forwarded one);
// the engine uses shared memory on any local display. So that both sides draw
// the same way, a benchmark started on display 10 or above (xvfb-run's own
// numbers start at :99) runs on an X server of its own with the lowest free
// number below 10, for as long as this object lives. Made before anything
// opens the display.
class SharedMemoryDisplay {
public:
    SharedMemoryDisplay() {
        const char* display = getenv("DISPLAY");
        if (display && displayIsLocalForMpv(display)) {
            name_ = display;
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        // The pipe's write end has no close-on-exec: the server inherits it
        // and writes its display number there.
        pid_ =
            spawn({"Xvfb", "-displayfd", fd, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"});
        close(fds[1]);
        char number[16] = {};
        pollfd p{fds[0], POLLIN, 0};
        if (pid_ > 0 && poll(&p, 1, 10000) > 0) {
            const ssize_t n = read(fds[0], number, sizeof number - 1);
            if (n > 0) number[n] = 0;
        }
        close(fds[0]);
        const std::string own = std::string(":") + std::to_string(std::atoi(number));
        if (number[0] && displayIsLocalForMpv(own.c_str())) {
            name_ = own;
            setenv("DISPLAY", own.c_str(), 1);
        } else {
            stopServer();
            if (display) name_ = display;
        }
    }
    ~SharedMemoryDisplay() { stopServer(); }
    SharedMemoryDisplay(const SharedMemoryDisplay&) = delete;
    SharedMemoryDisplay& operator=(const SharedMemoryDisplay&) = delete;
    // The display the benchmark runs on; whether it is its own.
    const std::string& name() const { return name_; }
    bool own() const { return pid_ > 0; }

    static bool displayIsLocalForMpv(const char* display) {
        std::string d = display;
        if (d.rfind("unix:", 0) == 0) d = d.substr(4);
        if (d.rfind("localhost:", 0) == 0) d = d.substr(9);
        return !d.empty() && d[0] == ':' && std::strtoul(d.c_str() + 1, nullptr, 10) < 10;
    }

private:
    void stopServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    std::string name_;
    pid_t pid_ = -1;
};

// The engine's arguments as the viewer starts it over a video area.
inline std::vector<std::string> engineArgs(const std::string& engine, const std::string& file,
                                           const Area& a) {
    return {engine,
            "-seektime",
            "0",
            "-x",
            std::to_string(a.x),
            "-y",
            std::to_string(a.y),
            "-width",
            std::to_string(a.width),
            "-height",
            std::to_string(a.height),
            "-filename",
            file,
            "-vol",
            "50"};
}

// mpv in a borderless window over the area, without sound, driven over its
// IPC socket.
inline std::vector<std::string> mpvArgs(const std::string& file, const Area& a,
                                        const std::string& ipcSocket = {}) {
    std::vector<std::string> args = {"mpv",
                                     "--no-config",
                                     "--really-quiet",
                                     "--vo=x11",
                                     "--ao=null",
                                     "--no-border",
                                     "--no-keepaspect",
                                     "--no-osc",
                                     "--keep-open=no",
                                     "--geometry=" + std::to_string(a.width) + "x" +
                                         std::to_string(a.height) + "+" + std::to_string(a.x) +
                                         "+" + std::to_string(a.y)};
    if (!ipcSocket.empty()) args.push_back("--input-ipc-server=" + ipcSocket);
    args.push_back(file);
    return args;
}

class MpvCommands {
public:
    // Connects to the socket of a starting mpv; false when it never answers.
    bool connectTo(const std::string& path, int timeoutMs) {
        const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (fd_ < 0 && Clock::now() < end) {
            const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un a{};
            a.sun_family = AF_UNIX;
            std::snprintf(a.sun_path, sizeof a.sun_path, "%s", path.c_str());
            if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
                fd_ = fd;
            } else {
                close(fd);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        return fd_ >= 0;
    }
    ~MpvCommands() {
        if (fd_ >= 0) close(fd_);
    }
    void send(const std::string& json) const {
        drain();
        const std::string line = json + "\n";
        if (write(fd_, line.data(), line.size()) < 0) return;
    }
    // Sends a command (a JSON array) and returns mpv's answer to it, or ""
    // when none came in time.
    std::string query(const std::string& command, int timeoutMs) {
        drain();
        const std::string id = std::to_string(++lastRequest_);
        const std::string line = "{\"command\":" + command + ",\"request_id\":" + id + "}\n";
        if (write(fd_, line.data(), line.size()) < 0) return {};
        const std::string tag = "\"request_id\":" + id;
        std::string pending;
        const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        char buffer[4096];
        while (Clock::now() < end) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n <= 0) return {};
            pending.append(buffer, size_t(n));
            for (size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
                const std::string answer = pending.substr(0, eol);
                pending.erase(0, eol + 1);
                if (answer.find(tag) != std::string::npos) return answer;
            }
        }
        return {};
    }
    // Waits until mpv plays (its position is known).
    bool waitPlaying(int timeoutMs) {
        const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Clock::now() < end) {
            const std::string a = query("[\"get_property\",\"time-pos\"]", 1000);
            if (a.find("\"error\":\"success\"") != std::string::npos &&
                a.find("\"data\":null") == std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // Its events are read and dropped, so that they never fill the socket.
    void drain() const {
        char buffer[4096];
        pollfd p{fd_, POLLIN, 0};
        while (poll(&p, 1, 0) > 0 && read(fd_, buffer, sizeof buffer) > 0) {
        }
    }

private:
    int fd_ = -1;
    int lastRequest_ = 0;
};

// Counts the distinct pictures (frame indices) that areas of the screen show,
// read in a thread of its own every few milliseconds, so that a picture shown
// for one frame time is seen. The longest gap between two readings says
// whether that held.
class PictureCounter {
public:
    explicit PictureCounter(std::vector<Area> areas) : areas_(std::move(areas)) {
        seen_.resize(areas_.size());
        thread_ = std::thread([this] { run(); });
    }
    ~PictureCounter() { stop(); }
    PictureCounter(const PictureCounter&) = delete;
    PictureCounter& operator=(const PictureCounter&) = delete;
    void stop() {
        running_ = false;
        if (thread_.joinable()) thread_.join();
    }
    // After stop(): the pictures from `first` to `last` the area showed.
    size_t shown(size_t area, int first, int last) const {
        return size_t(std::count_if(seen_[area].begin(), seen_[area].end(),
                                    [&](int i) { return i >= first && i <= last; }));
    }
    // The first few pictures from `first` to `last` the area never showed.
    std::string missing(size_t area, int first, int last, size_t most = 8) const {
        std::string text;
        size_t listed = 0;
        for (int i = first; i <= last && listed < most; ++i)
            if (!std::binary_search(seen_[area].begin(), seen_[area].end(), i)) {
                text += (listed++ ? " " : "") + std::to_string(i);
            }
        return text.empty() ? "none" : text;
    }
    double longestGapMs() const { return longestGapMs_; }

private:
    void run() {
        ScreenReader screen;
        auto last = Clock::now();
        bool first = true;
        while (running_) {
            for (size_t i = 0; i < areas_.size(); ++i) {
                const int index = screen.indexIn(areas_[i]);
                if (index >= 0) seen_[i].push_back(index);
            }
            const auto now = Clock::now();
            if (!first) longestGapMs_ = std::max(longestGapMs_, msBetween(last, now));
            first = false;
            last = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        for (auto& s : seen_) {
            std::sort(s.begin(), s.end());
            s.erase(std::unique(s.begin(), s.end()), s.end());
        }
    }

    std::vector<Area> areas_;
    std::vector<std::vector<int>> seen_;
    std::atomic<bool> running_{true};
    double longestGapMs_ = 0;
    std::thread thread_;
};

}  // namespace bench
