#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "PortOwner.h"

namespace platform {

// A datagram socket on the loopback interface.
class UdpSocket {
public:
    static constexpr int kTimeout = -1;
    static constexpr int kError = -2;

    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Creates the socket on a free port of the system's choice (for sending).
    bool open();
    // Creates the socket bound to 127.0.0.1:port (for receiving commands).
    bool bindLocal(uint16_t port);
    bool isOpen() const { return fd_ >= 0; }
    // Asks for a receive buffer of `bytes` (beyond the system's limit where
    // the process may, else up to it), so that a burst of datagrams waits whole.
    void setReceiveBuffer(int bytes);
    void close();

    // Sends one datagram to 127.0.0.1:port. Returns the bytes sent or kError.
    int sendTo(uint16_t port, const void* data, size_t size);

    // Receives one datagram of at most capacity bytes (longer ones are cut).
    // Waits at most timeoutMs (< 0: no limit). Returns the byte count (0 for an
    // empty datagram), kTimeout or kError. With arrivalTick, a socket made by
    // bindLocal() also tells when the datagram arrived, on the tick counter;
    // with sender, the address and port it came from.
    int receive(void* buffer, size_t capacity, int timeoutMs, uint32_t* arrivalTick = nullptr,
                protocol::UdpEndpoint* sender = nullptr);
    // Whether a datagram waits to be received; may be asked from another
    // thread than the one that receives.
    bool hasWaiting() const;
    // Waits at most timeoutMs for a datagram to be received; whether one waits.
    bool waitForDatagram(int timeoutMs) const;

private:
    std::atomic<int> fd_{-1};
};

}  // namespace platform
