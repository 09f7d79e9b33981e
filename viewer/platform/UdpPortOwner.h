#pragma once

#include <QHostAddress>

namespace platform {

// Whether a report datagram came from a socket of the user the viewer runs
// as. UDP carries no credentials: the kernel's socket tables name the owner
// of the socket bound to the sender's address and port (read by the shared
// PortOwner.h). A sender whose socket is gone, or belongs to another user, is
// not the viewer's engine.
bool isOwnUsersSender(const QHostAddress& address, quint16 port);

// The same for a local port before anything is sent there (the engines'
// command ports): whether the socket bound to it is one of the viewer's user.
// False when none is bound.
bool isOwnUsersPort(const QHostAddress& address, quint16 port);

// Whether a socket of another user is bound to the port on the loopback
// address (or on any address).
bool heldByAnotherUser(quint16 port);

}  // namespace platform
