#pragma once

// Tests that hold ports or send datagrams as another local user (nobody,
// 65534) need the right to become that user: root, and in a user namespace
// only where the namespace maps that user too (unshare -r maps root alone).

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace another_user {

constexpr uid_t id = 65534;

// Switches the calling (forked) process to the other user.
inline bool become() { return setgid(id) == 0 && setuid(id) == 0; }

// Whether a child of this process can become the other user.
inline bool available() {
    if (geteuid() != 0) return false;
    const pid_t child = fork();
    if (child == 0) _exit(become() ? 0 : 1);
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// A process of the other user that holds UDP ports on the loopback address
// until it is destroyed and, when asked, tells how many datagrams reached them.
class HeldPorts {
public:
    explicit HeldPorts(std::initializer_list<uint16_t> ports) {
        // Close-on-exec: an engine a test starts must not keep them open.
        if (pipe2(ask_, O_CLOEXEC) != 0 || pipe2(answer_, O_CLOEXEC) != 0) return;
        pid_ = fork();
        if (pid_ == 0) serve(ports);
        char held = 0;
        holding = pid_ > 0 && read(answer_[0], &held, 1) == 1 && held == 'y';
    }
    ~HeldPorts() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        for (int fd : {ask_[0], ask_[1], answer_[0], answer_[1]})
            if (fd >= 0) close(fd);
    }
    HeldPorts(const HeldPorts&) = delete;
    HeldPorts& operator=(const HeldPorts&) = delete;

    // Ends the process; the datagrams its ports received, -1 when unknown.
    int received() {
        int count = -1;
        if (pid_ <= 0 || write(ask_[1], "?", 1) != 1 ||
            read(answer_[0], &count, sizeof count) != sizeof count)
            return -1;
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        return count;
    }

    bool holding = false;  // every port is bound

private:
    [[noreturn]] void serve(std::initializer_list<uint16_t> ports) {
        if (!become()) _exit(1);
        std::vector<pollfd> watched;
        char held = 'y';
        for (uint16_t port : ports) {
            const int fd = socket(AF_INET, SOCK_DGRAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(port);
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) held = 'n';
            watched.push_back({fd, POLLIN, 0});
        }
        watched.push_back({ask_[0], POLLIN, 0});
        if (write(answer_[1], &held, 1) != 1) _exit(1);
        int count = 0;
        for (;;) {
            if (poll(watched.data(), watched.size(), -1) <= 0) continue;
            for (size_t i = 0; i + 1 < watched.size(); ++i) {
                char buffer[2048];
                if (watched[i].revents & POLLIN)
                    count += recv(watched[i].fd, buffer, sizeof buffer, 0) >= 0;
            }
            if (watched.back().revents & POLLIN) {
                if (write(answer_[1], &count, sizeof count) != sizeof count) _exit(1);
                _exit(0);
            }
        }
    }

    pid_t pid_ = -1;
    int ask_[2] = {-1, -1};
    int answer_[2] = {-1, -1};
};

// A process of the other user that sends datagrams (port, bytes) to the
// loopback address from one socket, which it keeps open until it is
// destroyed: the receiver looks up the sender's owner when a datagram
// arrives, and a closed socket has none.
class Sender {
public:
    explicit Sender(const std::vector<std::pair<uint16_t, std::string>>& datagrams) {
        pid_ = fork();
        if (pid_ != 0) return;
        if (!become()) _exit(1);
        const int fd = socket(AF_INET, SOCK_DGRAM, 0);
        for (const auto& [port, bytes] : datagrams) {
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(port);
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
        }
        for (;;) pause();
    }
    ~Sender() { stop(); }
    Sender(const Sender&) = delete;
    Sender& operator=(const Sender&) = delete;

    bool started() const { return pid_ > 0; }
    // Ends the process, and with it its socket.
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

}  // namespace another_user
