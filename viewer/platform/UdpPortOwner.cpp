/*
 * Wraps the owner checks shared through PortOwner.h; a sender is tested exactly as a local port
 * is.
 */
#include "platform/UdpPortOwner.h"

#include <QtEndian>

#include "PortOwner.h"

namespace platform {

bool isOwnUsersSender(const QHostAddress& address, quint16 port) {
    return isOwnUsersPort(address, port);
}

bool isOwnUsersPort(const QHostAddress& address, quint16 port) {
    bool isIpv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIpv4);
    // Only IPv4 addresses are looked up, passed in big-endian order; any other address gives
    // false.
    return isIpv4 && protocol::fromOwnUser(protocol::UdpEndpoint{qToBigEndian(ipv4), port});
}

bool heldByAnotherUser(quint16 port) { return protocol::heldByAnotherUser(port); }

}  // namespace platform
