#pragma once
// Runs real engine processes and talks to them over the local ports as the
// viewer does: commands to 4444/5555, reports from 7777 and 9999.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "EngineProtocol.h"
#include "FixtureImage.h"
#include "PortOwner.h"

extern char** environ;

namespace harness {

using Clock = std::chrono::steady_clock;

// Polls until `done` holds; false when the deadline passed first.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Whether `holds` stays true throughout `ms`: a check that nothing changes
// for a while. False as soon as it does not.
inline bool holdsFor(int ms, const std::function<bool()>& holds) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
        if (!holds()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return holds();
}

struct Report {
    int port;
    std::string text;  // up to the NUL
    size_t bytes;      // datagram length, NUL included
    Clock::time_point at;
};

inline int bindLoopback(uint16_t port) {
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Sends a command from one socket kept open for the whole run, as the viewer
// does: the engine takes commands only from a socket that still exists and
// belongs to its own user.
inline void sendCommand(uint16_t port, const std::string& text) {
    static const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sendto(fd, text.data(), text.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
}

// The system's monotonic clock in milliseconds, cut to 32 bits: the engines'
// own tick count.
inline uint32_t tickMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u +
                                 static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}

// A command as the viewer sends it to both engines: the text, a NUL and the
// moment it was sent (tick count), the same for both.
inline std::string stamped(const std::string& text, uint32_t tick) {
    std::string datagram = text;
    datagram.push_back('\0');
    return datagram + std::to_string(tick);
}

// Sends a command to both engines, front first, with one moment.
inline void sendToBoth(const std::string& text) {
    const uint32_t now = tickMs();
    sendCommand(protocol::kFrontCommandPort, stamped(text, now));
    sendCommand(protocol::kRearCommandPort, stamped(text, now));
}

// Waits until a UDP socket is bound to the local port (what the viewer waits
// for before it sends an engine its first commands).
inline bool waitPortBound(uint16_t port, int timeoutMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < end) {
        if (protocol::udpPortBound(port)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Collects every report datagram on 7777 and 9999.
class ReportListener {
public:
    ReportListener() {
        fds_[0] = bindLoopback(protocol::kPositionReportPort);
        fds_[1] = bindLoopback(protocol::kStateReportPort);
        running_ = true;
        thread_ = std::thread([this] { loop(); });
    }
    ~ReportListener() {
        running_ = false;
        thread_.join();
        for (int fd : fds_)
            if (fd >= 0) close(fd);
    }
    bool ok() const { return fds_[0] >= 0 && fds_[1] >= 0; }

    std::vector<Report> all() {
        std::lock_guard<std::mutex> l(m_);
        return reports_;
    }
    std::vector<std::string> texts(int port) {
        std::lock_guard<std::mutex> l(m_);
        std::vector<std::string> out;
        for (auto& r : reports_)
            if (r.port == port) out.push_back(r.text);
        return out;
    }
    size_t count() {
        std::lock_guard<std::mutex> l(m_);
        return reports_.size();
    }
    // Waits until a report after `from` satisfies the predicate; returns its
    // position in the list or -1 at the time-out.
    int waitFor(const std::function<bool(const Report&)>& pred, int timeoutMs, size_t from = 0) {
        std::unique_lock<std::mutex> l(m_);
        int found = -1;
        cv_.wait_for(l, std::chrono::milliseconds(timeoutMs), [&] {
            for (size_t i = from; i < reports_.size(); ++i)
                if (pred(reports_[i])) {
                    found = static_cast<int>(i);
                    return true;
                }
            return false;
        });
        return found;
    }
    int waitState(const std::string& state, int timeoutMs, size_t from = 0) {
        return waitFor(
            [&](const Report& r) {
                return r.port == protocol::kStateReportPort && r.text == state;
            },
            timeoutMs, from);
    }
    // Latest numeric position on 7777, or -1.
    int lastPosition() {
        std::lock_guard<std::mutex> l(m_);
        for (auto it = reports_.rbegin(); it != reports_.rend(); ++it)
            if (it->port == protocol::kPositionReportPort && !it->text.empty() &&
                isdigit((unsigned char)it->text[0]))
                return std::atoi(it->text.c_str());
        return -1;
    }
    int waitPosition(const std::function<bool(int)>& pred, int timeoutMs, size_t from = 0) {
        const int i = waitFor(
            [&](const Report& r) {
                return r.port == protocol::kPositionReportPort && !r.text.empty() &&
                       isdigit((unsigned char)r.text[0]) && pred(std::atoi(r.text.c_str()));
            },
            timeoutMs, from);
        if (i < 0) return -1;
        std::lock_guard<std::mutex> l(m_);
        return std::atoi(reports_[i].text.c_str());
    }

private:
    void loop() {
        char buf[2048];
        while (running_) {
            pollfd p[2] = {{fds_[0], POLLIN, 0}, {fds_[1], POLLIN, 0}};
            if (poll(p, 2, 20) <= 0) continue;
            for (int i = 0; i < 2; ++i) {
                if (!(p[i].revents & POLLIN)) continue;
                const ssize_t n = recv(fds_[i], buf, sizeof buf, 0);
                if (n < 0) continue;
                Report r{i == 0 ? protocol::kPositionReportPort : protocol::kStateReportPort,
                         std::string(buf, strnlen(buf, n)), static_cast<size_t>(n), Clock::now()};
                {
                    std::lock_guard<std::mutex> l(m_);
                    reports_.push_back(r);
                }
                cv_.notify_all();
            }
        }
    }
    int fds_[2] = {-1, -1};
    std::atomic<bool> running_{false};
    std::thread thread_;
    std::mutex m_;
    std::condition_variable cv_;
    std::vector<Report> reports_;
};

// One engine process; its error output goes to errorFile when one is given.
class Engine {
public:
    Engine(const std::string& program, const std::vector<std::string>& args,
           const std::vector<std::string>& extraEnv = {}, const std::string& errorFile = {}) {
        std::vector<std::string> argStore{program};
        argStore.insert(argStore.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : argStore) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // The given variables first: the first of equal names is the one read.
        std::vector<std::string> envStore(extraEnv);
        for (char** e = environ; *e; ++e) envStore.push_back(*e);
        if (!getenv("DISPLAY")) envStore.push_back("SDL_VIDEODRIVER=offscreen");
        envStore.push_back("SDL_AUDIODRIVER=dummy");
        std::vector<char*> envp;
        for (auto& e : envStore) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!errorFile.empty())
            posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Engine() { kill(); }
    pid_t pid() const { return pid_; }

    // Exit code, or -1 when it is still running after timeoutMs.
    int waitExit(int timeoutMs) {
        if (exited_) return status_;
        const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Clock::now() < end) {
            int st = 0;
            if (waitpid(pid_, &st, WNOHANG) == pid_) {
                exited_ = true;
                status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
                return status_;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }
    // Holds the process (SIGSTOP), as a busy machine may, and lets it go on.
    void hold() {
        if (pid_ > 0 && !exited_) ::kill(pid_, SIGSTOP);
    }
    void release() {
        if (pid_ > 0 && !exited_) ::kill(pid_, SIGCONT);
    }
    void kill() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            waitExit(5000);
        }
    }

private:
    pid_t pid_ = -1;
    bool exited_ = false;
    int status_ = -1;
};

// Both engines capture what they show, asked at one moment as the viewer asks
// them (front to `front`, rear to `rear`); the frame indices painted in the two
// files, -1 for a file that did not come within `timeoutMs`.
inline std::pair<int, int> captureBoth(ReportListener& listener, const std::string& front,
                                       const std::string& rear, int timeoutMs) {
    std::remove(front.c_str());
    std::remove(rear.c_str());
    const size_t from = listener.count();
    const uint32_t now = tickMs();
    sendCommand(protocol::kFrontCommandPort,
                stamped(protocol::command::kCaptureOpening + front + "\"", now));
    sendCommand(protocol::kRearCommandPort,
                stamped(protocol::command::kCaptureOpening + rear + "\"", now));
    if (listener.waitState(protocol::report::kMainCaptured, timeoutMs, from) < 0) return {-1, -1};
    // The rear engine reports nothing: its file is read once it is whole.
    int rearIndex = -1;
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while ((rearIndex = fixture::readFrameIndexFromFile(rear)) < 0 && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return {fixture::readFrameIndexFromFile(front), rearIndex};
}

inline std::string enginePath() { return ENGINE_PATH; }

// Standard command line of a channel's engine at a rectangle.
inline std::vector<std::string> engineArgs(const std::string& file, int x, int y, int w, int h,
                                           int volume = 50) {
    return {"-seektime", "0",
            "-x",        std::to_string(x),
            "-y",        std::to_string(y),
            "-width",    std::to_string(w),
            "-height",   std::to_string(h),
            "-filename", file,
            "-vol",      std::to_string(volume)};
}

inline std::string run(const std::string& cmd) {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

}  // namespace harness
