#pragma once

#include <QByteArray>
#include <QHostAddress>

namespace platform {

// Whether a report datagram came from a socket of the user the viewer runs
// as. UDP carries no credentials: the kernel's socket tables (/proc/net/udp,
// and /proc/net/udp6 for dual-stack sockets) name the owner of the socket
// bound to the sender's address and port. A sender whose socket is gone, or
// belongs to another user, is not the viewer's engine.
bool isOwnUsersSender(const QHostAddress& address, quint16 port);

// The same for a local port before anything is sent there (the engines'
// command ports): whether the socket bound to it is one of the viewer's user.
// False when none is bound.
bool isOwnUsersPort(const QHostAddress& address, quint16 port);

// Whether a socket of another user is bound to the port on the loopback
// address (or on any address).
bool heldByAnotherUser(quint16 port);

// The owner named by one table's text for an IPv4 sender, -1 when no line
// matches; a socket bound to the sender's very address wins over one bound to
// any address, and sockets on one port that disagree on their owner count as
// none.
qint64 udpSenderOwnerInTable(const QByteArray& table, bool ipv6, quint32 ipv4, quint16 port);

}  // namespace platform
