#pragma once
#include <cstdint>
#include <string>

namespace protocol {

// Who sent a datagram on the local host: UDP carries no credentials, but the
// kernel's socket tables (/proc/net/udp and, for dual-stack senders,
// /proc/net/udp6) name the user owning the socket bound to the sender's
// address and port. The engines take commands, and the viewer takes reports,
// only from sockets of their own user; neither sends to another user's port.

// IPv4 address as it lies in memory (network byte order) and port in host order.
struct UdpEndpoint {
    uint32_t address = 0;
    uint16_t port = 0;
};

// The user owning the socket the datagram came from, or -1 when no socket of
// this host is bound there (any more).
long long udpSenderOwner(const UdpEndpoint& sender);

// Whether the datagram came from a socket of the user this process runs as.
bool fromOwnUser(const UdpEndpoint& sender);

// Whether a socket of another user than this process's is bound to the port
// on the loopback address (or on any address).
bool heldByAnotherUser(uint16_t port);

// Whether the socket bound to the port on the loopback address (or on any
// address) is one of this process's user; false when none is bound.
bool heldByOwnUser(uint16_t port);

// Whether any socket of this host (its network namespace) is bound to the
// port, on any address, IPv4 or IPv6: what a starter waits for before it
// sends an engine its first commands.
bool udpPortBound(uint16_t port);

// Whether one table's text names a socket bound to the port.
bool udpPortInTable(const std::string& table, uint16_t port);

// The owner named by one table's text (the format of /proc/net/udp, or of
// /proc/net/udp6 with ipv6 set); -1 when no line matches. A socket bound to
// the sender's very address wins over one bound to any address.
long long udpOwnerInTable(const std::string& table, bool ipv6, const UdpEndpoint& sender);

}  // namespace protocol
