#pragma once

#include <QString>

// One time zone the camera knows. The camera names its zone by countryCode
// (the "country code" of its configuration file); the other fields document
// that zone. utcOffset is always sign, two-digit hours, ":", two-digit minutes.
struct TimeZoneEntry {
    int countryCode;
    const char* windowsZoneIndex;
    const char* city;
    const char* utcOffset;
};

constexpr int timeZoneCount = 141;

// The camera's zones in ascending order of their offset; row i is item i of
// the settings dialog's city list. A code is not a row number: search it.
extern const TimeZoneEntry timeZoneTable[timeZoneCount];

// The first row whose countryCode equals the code, or -1.
int timeZoneRowOfCode(int code);

// Seconds to add to the PC's local time to get the time in the camera's zone
// named by the configuration's country code text. biasMinutes is the PC's
// bias (UTC = local time + bias). A text that is no number counts as code 0;
// a code no row carries, or an offset of another length than six, gives 0.
int timeZoneGapSeconds(const QString& countryCode, int biasMinutes);

// The city list's item text of a row: "(+09:00)Seoul".
QString timeZoneItemText(int row);
