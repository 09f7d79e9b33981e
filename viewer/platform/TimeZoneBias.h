#pragma once

#include <QDateTime>
#include <QTimeZone>

namespace platform {

// The PC's time-zone bias in minutes, signed so that UTC = local time + bias
// (UTC+09:00 gives -540). It is the zone's standard offset: daylight saving is
// not added, in summer or winter alike.
int timeZoneBiasMinutes(const QTimeZone& zone, const QDateTime& at);

// The bias of the system time zone now.
int timeZoneBiasMinutes();

}  // namespace platform
