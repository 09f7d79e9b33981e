/*
 * Negates the zone's standard offset from UTC and turns seconds into minutes: 32400 s gives -540,
 * and an invalid zone gives 0.
 */
#include "TimeZoneBias.h"

namespace platform {

int timeZoneBiasMinutes(const QTimeZone& zone, const QDateTime& at) {
    if (!zone.isValid()) return 0;
    return -zone.standardTimeOffset(at) / 60;
}

int timeZoneBiasMinutes() {
    return timeZoneBiasMinutes(QTimeZone::systemTimeZone(), QDateTime::currentDateTime());
}

}  // namespace platform
