/*
 * Hands the check straight to the shared protocol::udpPortBound.
 */
#include "UdpPort.h"

#include "PortOwner.h"

namespace platform {

bool udpPortBound(quint16 port) { return protocol::udpPortBound(port); }

}  // namespace platform
