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
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "FrameIndexCode.h"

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
        }
        return {};
    }

private:
    void* display_;
    std::vector<uint8_t> buffer_;
};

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

private:
    int fd_;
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
    // Its events are read and dropped, so that they never fill the socket.
    void drain() const {
        char buffer[4096];
        pollfd p{fd_, POLLIN, 0};
        while (poll(&p, 1, 0) > 0 && read(fd_, buffer, sizeof buffer) > 0) {
        }
    }

private:
    int fd_ = -1;
};

}  // namespace bench
