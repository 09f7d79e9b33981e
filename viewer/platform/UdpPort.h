#pragma once

#include <QtGlobal>

namespace platform {

// Whether a UDP socket of this network namespace is bound to the port, on any
// local address (IPv4 or IPv6). Read from /proc/net/udp and /proc/net/udp6;
// false where they cannot be read.
bool udpPortBound(quint16 port);

}  // namespace platform
