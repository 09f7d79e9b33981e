#pragma once

#include <QtGlobal>

namespace platform {

// The engines' tick count: milliseconds of the system's monotonic clock, cut
// to 32 bits, the same in every process of the machine. A command carries it
// as the moment it was sent.
quint32 engineTickCount();

}  // namespace platform
