/*
 * Wraps an IPv4 datagram socket that only talks to the loopback address. bindLocal() opens and
 * binds it and asks the kernel to stamp each arriving datagram; sendTo() and receive() then work
 * on that descriptor and return kError while none is open. receive() waits with poll() until a
 * deadline, then reads without blocking, and turns the kernel's wall-clock stamp into a
 * tickCount() moment. fd_ is swapped atomically, so close() from another thread is seen by a
 * running waitForDatagram() on its next pass.
 */
#include "platform/UdpSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "platform/Tick.h"

namespace platform {
namespace {

sockaddr_in loopback(uint16_t port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return addr;
}

// The tick count at which a received datagram arrived: its kernel time stamp
// (wall clock) moved onto the tick counter; the time of reading without one.
uint32_t arrivalTickOf(msghdr& msg) {
    const uint32_t now = tickCount();
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
        if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_TIMESTAMPNS) continue;
        timespec stamp{};
        std::memcpy(&stamp, CMSG_DATA(c), sizeof stamp);
        timespec wall{};
        clock_gettime(CLOCK_REALTIME, &wall);
        // Example: wall clock at 10.250 s and stamp at 10.100 s give an age of 150 ms; with
        // tickCount() at 5000 the arrival is tick 4850.
        const int64_t ageMs = (static_cast<int64_t>(wall.tv_sec) - stamp.tv_sec) * 1000 +
                              (wall.tv_nsec - stamp.tv_nsec) / 1000000;
        // A wall clock set back or far forward meanwhile gives no usable age.
        if (ageMs < 0 || ageMs > 60000) return now;
        // Unsigned subtraction, so a tick count just past the 2^32 wrap still gives the right
        // earlier moment.
        return now - static_cast<uint32_t>(ageMs);
    }
    return now;
}

}  // namespace

UdpSocket::~UdpSocket() { close(); }

bool UdpSocket::open() {
    // Any earlier descriptor is closed first, so reopening never leaves one behind.
    close();
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    return fd_ >= 0;
}

bool UdpSocket::bindLocal(uint16_t port) {
    if (!open()) return false;
    // No SO_REUSEADDR: a second engine on the same port must fail to bind.
    const sockaddr_in addr = loopback(port);
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        close();
        return false;
    }
    // The kernel stamps each datagram when it arrives (see receive()).
    const int on = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
    return true;
}

void UdpSocket::setReceiveBuffer(int bytes) {
    if (fd_ < 0) return;
    // SO_RCVBUFFORCE can exceed the system maximum but needs CAP_NET_ADMIN; SO_RCVBUF is the
    // fallback, which the kernel caps at that maximum.
    if (::setsockopt(fd_, SOL_SOCKET, SO_RCVBUFFORCE, &bytes, sizeof bytes) != 0)
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
}

void UdpSocket::close() {
    // exchange() lets only one of two racing callers close the descriptor.
    const int fd = fd_.exchange(-1);
    if (fd >= 0) ::close(fd);
}

bool UdpSocket::hasWaiting() const { return waitForDatagram(0); }

bool UdpSocket::waitForDatagram(int timeoutMs) const {
    using Clock = std::chrono::steady_clock;
    // A negative timeout counts as zero here: poll once and return.
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;) {
        const int fd = fd_.load();
        if (fd < 0) return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd pfd{fd, POLLIN, 0};
        // The wait is recomputed from the fixed deadline on every pass, so an EINTR retry does not
        // stretch the total wait.
        const int ready = ::poll(&pfd, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
        if (ready < 0 && errno == EINTR) continue;
        return ready > 0 && (pfd.revents & POLLIN) != 0;
    }
}

int UdpSocket::sendTo(uint16_t port, const void* data, size_t size) {
    if (fd_ < 0) return kError;
    const sockaddr_in addr = loopback(port);
    for (;;) {
        const ssize_t n =
            ::sendto(fd_, data, size, 0, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
        if (n >= 0) return static_cast<int>(n);
        if (errno != EINTR) return kError;
    }
}

int UdpSocket::receive(void* buffer, size_t capacity, int timeoutMs, uint32_t* arrivalTick,
                       protocol::UdpEndpoint* sender) {
    if (fd_ < 0) return kError;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    for (;;) {
        // Unlike waitForDatagram(), a negative timeout here waits without limit (poll with -1).
        int wait = -1;
        if (timeoutMs >= 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            wait = left.count() > 0 ? static_cast<int>(left.count()) : 0;
        }
        pollfd pfd{fd_, POLLIN, 0};
        const int ready = ::poll(&pfd, 1, wait);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return kError;
        }
        if (ready == 0) return kTimeout;
        // Without MSG_TRUNC in the flags, a longer datagram is cut to capacity and
        // its rest discarded; the count returned is what was stored.
        iovec io{buffer, capacity};
        // Room for exactly one control message carrying a timespec, the SO_TIMESTAMPNS stamp.
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
        sockaddr_in from{};
        msghdr msg{};
        msg.msg_name = &from;
        msg.msg_namelen = sizeof from;
        msg.msg_iov = &io;
        msg.msg_iovlen = 1;
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        // MSG_DONTWAIT because the datagram poll() saw may already be gone; EAGAIN then loops back
        // to poll with the time that is left.
        const ssize_t n = ::recvmsg(fd_, &msg, MSG_DONTWAIT);
        if (n >= 0) {
            if (arrivalTick) *arrivalTick = arrivalTickOf(msg);
            if (sender) {
                sender->address = from.sin_addr.s_addr;
                sender->port = ntohs(from.sin_port);
            }
            return static_cast<int>(n);
        }
        if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
        return kError;
    }
}

}  // namespace platform
