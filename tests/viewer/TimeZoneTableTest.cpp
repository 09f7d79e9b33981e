/*
 * Checks the time-zone table that maps camera country codes to rows, zone indexes, cities and UTC
 * offsets, and the helpers built on it: looking up a code's row, a combo item's text, and the
 * seconds between the PC's clock and the camera's zone. The platform tests check the zone bias
 * read from the PC and the order in which mounted drives are searched, using a made-up mount
 * table.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "platform/RemovableDrive.h"
#include "platform/TimeZoneBias.h"
#include "settings/TimeZoneTable.h"

namespace {

// Reads a "±HH:MM" text as signed minutes, e.g. "+05:45" gives 5*60+45 = 345 and "-04:30" gives
// -270; the sign applies to the whole value.
int offsetMinutes(const char* offset) {
    const QString text = QLatin1String(offset);
    const int minutes = text.mid(1, 2).toInt() * 60 + text.mid(4, 2).toInt();
    return text.startsWith('-') ? -minutes : minutes;
}

TEST(TimeZoneTable, Invariants) {
    QSet<int> codes;
    QSet<QString> cities, offsets;
    int codeIsRow = 0;
    // Offsets must carry a sign and two-digit hours and minutes; zone indexes are upper-case
    // hexadecimal behind "0x".
    const QRegularExpression offsetForm("^[+-]\\d\\d:\\d\\d$");
    const QRegularExpression zoneIndexForm("^0x[0-9A-F]+$");
    for (int row = 0; row < timeZoneCount; ++row) {
        const TimeZoneEntry& entry = timeZoneTable[row];
        SCOPED_TRACE(row);
        EXPECT_GE(entry.countryCode, 0);
        EXPECT_LE(entry.countryCode, 140);
        codes.insert(entry.countryCode);
        cities.insert(entry.city);
        offsets.insert(entry.utcOffset);
        if (entry.countryCode == row) ++codeIsRow;
        EXPECT_TRUE(offsetForm.match(entry.utcOffset).hasMatch());
        EXPECT_TRUE(zoneIndexForm.match(entry.windowsZoneIndex).hasMatch());
        // Only row 0 may have an index beginning "0x0".
        EXPECT_FALSE(QString(entry.windowsZoneIndex).startsWith("0x0") && row != 0);
        // Rows are ordered by offset, never decreasing, so the list runs west to east.
        if (row > 0) {
            EXPECT_LE(offsetMinutes(timeZoneTable[row - 1].utcOffset),
                      offsetMinutes(entry.utcOffset));
        }
    }
    // Codes 0 to 140 each appear once, so a code names exactly one row, though only 29 codes equal
    // their own row.
    EXPECT_EQ(codes.size(), 141);
    EXPECT_EQ(cities.size(), 141);
    EXPECT_EQ(offsets.size(), 33);
    EXPECT_EQ(codeIsRow, 29);
    for (const char* offset : {"-04:30", "+03:30", "+04:30", "+05:30", "+05:45", "+06:30", "+09:30",
                               "-12:00", "+13:00", "+00:00"})
        EXPECT_TRUE(offsets.contains(offset)) << offset;
}

TEST(TimeZoneTable, RowsOfCodes) {
    const struct {
        int code;
        int row;
        const char* zoneIndex;
        const char* city;
        const char* offset;
    } cases[] = {
        {117, 119, "0xE6", "Seoul", "+09:00"},
        {0, 0, "0x0", "Midway", "-12:00"},
        {140, 140, "0x12C", "Nukualofa", "+13:00"},
        {119, 117, "0xEB", "Osaka", "+09:00"},
        {1, 17, "0x28", "Indiana", "-05:00"},
        {69, 2, "0x2", "Hawaii", "-10:00"},
        {9, 22, "0x37", "La Paz", "-04:00"},
        {25, 23, "0x37", "Lapaz", "-04:00"},
        {24, 20, "0x8000004B", "Caracas", "-04:30"},
        {12, 12, "0x80000043", "Mexico City", "-06:00"},
        {96, 96, "0xC1", "Kathmandu", "+05:45"},
        {111, 36, "0x55", "Ireland", "+00:00"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.code);
        ASSERT_EQ(timeZoneRowOfCode(test.code), test.row);
        const TimeZoneEntry& entry = timeZoneTable[test.row];
        EXPECT_STREQ(entry.windowsZoneIndex, test.zoneIndex);
        EXPECT_STREQ(entry.city, test.city);
        EXPECT_STREQ(entry.utcOffset, test.offset);
    }
    // Codes outside 0 to 140 have no row.
    for (int code : {-1, 141, 200}) EXPECT_EQ(timeZoneRowOfCode(code), -1) << code;
    // Item text is the offset in brackets followed directly by the city.
    EXPECT_EQ(timeZoneItemText(0), QString("(-12:00)Midway"));
    EXPECT_EQ(timeZoneItemText(119), QString("(+09:00)Seoul"));
    EXPECT_EQ(timeZoneItemText(140), QString("(+13:00)Nukualofa"));
}

// Seconds from the PC's local time to the camera's zone, with the PC's bias
// given (UTC = local + bias).
TEST(TimeZoneTable, GapBetweenPcAndCamera) {
    // The gap is the camera's offset plus the bias, in seconds: Beijing is 480 minutes, and 480*60
    // + (-540)*60 = -3600. A code text with no number counts as code 0, and an unknown code gives
    // no gap whatever the bias.
    const struct {
        const char* code;
        int bias;
        int gap;
    } cases[] = {
        {"107", -540, -3600},  // PC on +09:00, camera Beijing +08:00
        {"117", -540, 0},      // Seoul on a Seoul PC
        {"24", 0, -16200},     // PC on UTC, Caracas -04:30
        {"93", 0, 19800},      // PC on UTC, Kolkata +05:30
        {"96", -540, -11700},  // Kathmandu +05:45 from a Seoul PC
        {"abc", 0, -43200},    // no number: code 0, Midway -12:00
        {"200", -540, 0},      // no such code
        {"", 60, -43200 + 3600},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.code);
        EXPECT_EQ(timeZoneGapSeconds(test.code, test.bias), test.gap);
    }
}

// The PC's bias is its zone's standard offset with the sign turned: summer
// time is not added.
TEST(PlatformTimeZone, BiasIsTheStandardOffset) {
    // One date in northern summer and one in winter, so a zone with summer time would show a
    // different bias if it were added.
    const QDateTime summer(QDate(2024, 7, 1), QTime(12, 0), Qt::UTC);
    const QDateTime winter(QDate(2024, 1, 15), QTime(12, 0), Qt::UTC);
    const struct {
        const char* zone;
        QDateTime at;
        int bias;
    } cases[] = {
        {"Asia/Seoul", summer, -540},
        {"Europe/Berlin", summer, -60},
        {"Europe/Berlin", winter, -60},
        {"America/St_Johns", summer, 210},
        {"UTC", winter, 0},
        {"Asia/Kolkata", winter, -330},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.zone);
        EXPECT_EQ(platform::timeZoneBiasMinutes(QTimeZone(test.zone), test.at), test.bias);
    }
}

// Drives are searched in descending order of their mount points, each once,
// with the root file system last.
TEST(PlatformDrives, SearchOrder) {
    // Lines in the mountinfo layout, whose fifth field is the mount point; /media/me/SD is mounted
    // twice from two devices.
    const QByteArray mountInfo =
        "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
        "30 22 8:2 / /home rw - ext4 /dev/sda2 rw\n"
        "40 22 179:1 / /media/me/SD rw - vfat /dev/mmcblk0p1 rw\n"
        "41 22 8:17 / /media/me/USB rw - vfat /dev/sdb1 rw\n"
        "42 22 8:18 / /media/me/SD rw - vfat /dev/sdb2 rw\n"
        "43 22 0:5 / /proc rw - proc proc rw\n";
    // The twice-mounted point is listed once, /proc is kept, and "/" comes last.
    EXPECT_EQ(platform::mountPointsInDriveOrder(platform::parseMountInfo(mountInfo)),
              (QStringList{"/proc", "/media/me/USB", "/media/me/SD", "/home", "/"}));
}

}  // namespace
