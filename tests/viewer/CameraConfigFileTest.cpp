/*
 * Tests the camera configuration file. CameraConfigFile::text writes a CameraConfig as key = value
 * lines in the Settings or Default style; read parses such lines into a record it is given, and
 * readVersion reads only the version. Fields that the text does not mention keep the values they
 * had, so the tests pass a start record and compare whole records through fieldsOf. distinctRecord
 * gives the fields distinct values, so a key written or read into the wrong field shows up.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QRandomGenerator>
#include <functional>

#include "ConfigTestSupport.h"
#include "settings/CameraConfigFile.h"

namespace {

// start is taken by value, filled by read and returned, so fields the text leaves out keep start's
// values.
CameraConfig readText(const QByteArray& text, CameraConfig start = defaultRecord()) {
    QByteArray bytes = text;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CameraConfigFile::read(buffer, start);
    return start;
}

// A record in which the values a mix-up could swap all differ.
CameraConfig distinctRecord() {
    // Starts from the defaults and gives every field a value no other field shares, so two swapped
    // fields can never look right.
    CameraConfig c = defaultRecord();
    c.version = "2.1.0";
    c.useEventRecord = "10";
    c.useGsensor = "11";
    c.sensitivity = "12";
    c.useOsd = "13";
    c.osdColor = "14";
    c.useGps = "15";
    c.eventBeep = "16";
    c.format = "17";
    c.beepFreq = "1800";
    c.beepRatio = "19";
    c.recordTime = "300";
    c.targetDir = "/mnt/sd/rec";
    c.recordType = "20";
    c.countryCode = "93";
    c.width[0] = "1920";
    c.height[0] = "1080";
    c.bitRate[0] = "6144";
    c.frameRate[0] = "25";
    c.gopSize[0] = "50";
    c.qmax[0] = "40";
    c.qmin[0] = "2";
    c.audioEnable[0] = "21";
    c.useMotionDet[0] = "23";
    // flipMirror is a number, unlike the string fields.
    c.flipMirror = 1;
    c.width[1] = "640";
    c.height[1] = "360";
    c.bitRate[1] = "768";
    c.frameRate[1] = "15";
    c.gopSize[1] = "45";
    c.qmax[1] = "41";
    c.qmin[1] = "3";
    c.audioEnable[1] = "22";
    c.useMotionDet[1] = "24";
    c.setTime = "1";
    c.year = "2024";
    c.mon = "02";
    c.mday = "29";
    c.hour = "23";
    c.min = "58";
    c.sec = "57";
    c.schedValue1[0] = "1";
    // A schedule day holds value2 and twelve hour/minute strings, written in pairs joined by _;
    // index 0 is the sun line and index 6 the sat line.
    c.schedDays[0] = {"2",
                      {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11"}};
    c.schedValue1[6] = "3";
    c.schedDays[6] = {"4",
                      {"12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22", "23"}};
    c.dst = "1";
    c.dstFromMon = "03";
    c.dstFromMday = "30";
    c.dstFromHour = "02";
    c.dstFromMin = "05";
    c.dstToMon = "10";
    c.dstToMday = "26";
    c.dstToHour = "03";
    c.dstToMin = "06";
    return c;
}

// What the settings dialog saves for distinctRecord(): CR LF line ends, 57
// keys, the rear channel's own audio value.
const char distinctSettingsFile[] =
    "# korvane configuration file\r\n\r\n"
    "version = 2.1.0 \r\n\r\n"
    "use event record = 10 \r\n\r\n"
    "use gsensor = 11 \r\n\r\n"
    "sensitivity = 12 \r\n\r\n"
    "use osd = 13 \r\n\r\n"
    "osd color = 14 \r\n\r\n"
    "use gps = 15 \r\n\r\n"
    "event beep = 16 \r\n\r\n"
    "format = 17 \r\n\r\n"
    "beep freq = 1800 \r\n\r\n"
    "beep ratio = 19 \r\n\r\n"
    "record time = 300 \r\n\r\n"
    "target dir = /mnt/sd/rec \r\n\r\n"
    "record type = 20 \r\n\r\n"
    "country code = 93 \r\n\r\n"
    "ch1 width = 1920 \r\n\r\n"
    "ch1 height = 1080 \r\n\r\n"
    "ch1 bit rate = 6144 \r\n\r\n"
    "ch1 frame rate = 25 \r\n\r\n"
    "ch1 gop size = 50 \r\n\r\n"
    "ch1 qmax = 40 \r\n\r\n"
    "ch1 qmin = 2 \r\n\r\n"
    "ch1 audio enable = 21 \r\n\r\n"
    "ch1 use motion det = 23\r\n\r\n"
    "ch1 flip mirror = 1 \r\n\r\n"
    "ch2 width = 640 \r\n\r\n"
    "ch2 height = 360 \r\n\r\n"
    "ch2 bit rate = 768 \r\n\r\n"
    "ch2 frame rate = 15 \r\n\r\n"
    "ch2 gop size = 45 \r\n\r\n"
    "ch2 qmax = 41 \r\n\r\n"
    "ch2 qmin = 3 \r\n\r\n"
    "ch2 audio enable = 22 \r\n\r\n"
    "ch2 use motion det = 24\r\n\r\n"
    "set time = 1 \r\n\r\n"
    "year = 2024\r\n\r\n"
    "mon = 02\r\n\r\n"
    "mday = 29\r\n\r\n"
    "hour = 23\r\n\r\n"
    "min = 58\r\n\r\n"
    "sec = 57\r\n\r\n"
    "sched sun = 1,2,00_01,02_03,04_05,06_07,08_09,10_11\r\n\r\n"
    "sched mon = 0,0,00_00,00_00,00_00,00_00,00_00,00_00\r\n\r\n"
    "sched tue = 0,0,00_00,00_00,00_00,00_00,00_00,00_00\r\n\r\n"
    "sched wed = 0,0,00_00,00_00,00_00,00_00,00_00,00_00\r\n\r\n"
    "sched thu = 0,0,00_00,00_00,00_00,00_00,00_00,00_00\r\n\r\n"
    "sched fri = 0,0,00_00,00_00,00_00,00_00,00_00,00_00\r\n\r\n"
    "sched sat = 3,4,12_13,14_15,16_17,18_19,20_21,22_23\r\n\r\n"
    "dst = 1 \r\n\r\n"
    "dst from mon = 03\r\n\r\n"
    "dst from mday = 30\r\n\r\n"
    "dst from hour = 02\r\n\r\n"
    "dst from min = 05\r\n\r\n"
    "dst to mon = 10\r\n\r\n"
    "dst to mday = 26\r\n\r\n"
    "dst to hour = 03\r\n\r\n"
    "dst to min = 06\r\n\r\n";

// The Settings text must match the expected file byte for byte, including line ends and trailing
// blanks.
TEST(ConfigWriter, SettingsFileByteForByte) {
    const QByteArray bytes =
        CameraConfigFile::text(distinctRecord(), CameraConfigFile::Style::Settings);
    EXPECT_EQ(bytes.toStdString(), std::string(distinctSettingsFile));
    // Exactly one " = " per key line, so 57 keys.
    EXPECT_EQ(bytes.count(" = "), 57);
}

// The rear channel keeps its own audio setting through a save; the default
// file (no beep lines) read back gives the defaults and leaves the beep
// values as they were.
TEST(ConfigWriter, FilesReadBackAsTheirRecord) {
    const CameraConfig record = distinctRecord();
    // A Settings text read back gives the same record, including a rear audio value that differs
    // from the front one.
    const CameraConfig saved =
        readText(CameraConfigFile::text(record, CameraConfigFile::Style::Settings));
    EXPECT_EQ(fieldsOf(saved), fieldsOf(record));
    EXPECT_EQ(saved.audioEnable[1], QString("22"));

    const CameraConfig fresh =
        readText(CameraConfigFile::text(defaultRecord(), CameraConfigFile::Style::Default), record);
    CameraConfig expected = defaultRecord();
    expected.beepFreq = "1800";
    expected.beepRatio = "19";
    EXPECT_EQ(fieldsOf(fresh), fieldsOf(expected));

    // Saving what was read gives the same bytes again.
    const QByteArray first = CameraConfigFile::text(record, CameraConfigFile::Style::Settings);
    // Writing the record that was read back reproduces the first text exactly.
    EXPECT_EQ(CameraConfigFile::text(saved, CameraConfigFile::Style::Settings), first);
}

// One reader case: field turns the parsed record into a string to compare with expected.
struct ReaderCase {
    const char* name;
    QByteArray text;
    std::function<QString(const CameraConfig&)> field;
    QString expected;
};

TEST(ConfigReader, LineRules) {
    // Marks planted in the tue and wed schedules show which fields a short schedule line leaves
    // alone.
    CameraConfig start = defaultRecord();
    start.schedDays[2].hourMinute[1] = "77";
    start.schedDays[2].hourMinute[2] = "78";
    start.schedDays[3].value2 = "79";

    // Rules the cases fix: blanks inside a value are removed, keys are case sensitive, a second =
    // ends the value, the last line wins, and an empty value replaces the old one.
    const ReaderCase cases[] = {
        {"blanks inside a value are removed", "target dir = /mnt/sd/my rec \n",
         [](const CameraConfig& c) { return c.targetDir; }, "/mnt/sd/myrec"},
        {"a key in capitals is not the key", "Version = 9.9\n",
         [](const CameraConfig& c) { return c.version; }, "1.0.0"},
        {"a second = cuts the value", "version = 1.2=3\n",
         [](const CameraConfig& c) { return c.version; }, "1.2"},
        {"the later of two lines wins", "use gps = 1\nuse gps = 0 \nuse gps = 1\n",
         [](const CameraConfig& c) { return c.useGps; }, "1"},
        {"CR LF line ends", "# korvane configuration file\r\n\r\nrecord time = 180 \r\n\r\n",
         [](const CameraConfig& c) { return c.recordTime; }, "180"},
        {"the default file's spelling", "usegsensor = 0 \n",
         [](const CameraConfig& c) { return c.useGsensor; }, "0"},
        {"the settings file's spelling", "use gsensor = 0 \n",
         [](const CameraConfig& c) { return c.useGsensor; }, "0"},
        {"a known key without = keeps the value", "country code\nversion\n",
         [](const CameraConfig& c) { return c.countryCode + "," + c.version; }, "117,1.0.0"},
        {"an empty value is a value", "osd color = \n",
         [](const CameraConfig& c) { return c.osdColor; }, ""},
        {"rear channel keys", "ch2 bit rate = 512\nch2 use motion det = 0\n",
         [](const CameraConfig& c) { return c.bitRate[1] + "," + c.useMotionDet[1]; }, "512,0"},
        {"mirror as a number", "ch1 flip mirror = 1 \n",
         [](const CameraConfig& c) { return QString::number(c.flipMirror); }, "1"},
        {"mirror that is no number", "ch1 flip mirror = on\n",
         [](const CameraConfig& c) { return QString::number(c.flipMirror); }, "0"},
        {"a whole schedule line", "sched mon = 1,2,03_04,05_06,07_08,09_10,11_12,13_14\n",
         [](const CameraConfig& c) {
             QStringList v{c.schedValue1[1], c.schedDays[1].value2};
             for (const QString& hm : c.schedDays[1].hourMinute) v << hm;
             return v.join(',');
         },
         "1,2,03,04,05,06,07,08,09,10,11,12,13,14"},
        {"a short schedule line keeps the rest", "sched tue = 5,6,07\n",
         [](const CameraConfig& c) {
             return QStringList{c.schedValue1[2], c.schedDays[2].value2,
                                c.schedDays[2].hourMinute[0], c.schedDays[2].hourMinute[1],
                                c.schedDays[2].hourMinute[2]}
                 .join(',');
         },
         "5,6,07,77,78"},
        {"a schedule line of one field", "sched wed = 8\n",
         [](const CameraConfig& c) { return c.schedValue1[3] + "," + c.schedDays[3].value2; },
         "8,79"},
    };
    // Each case reads its text over the same start record, so cases do not affect each other.
    for (const ReaderCase& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(test.field(readText(test.text, start)), test.expected);
    }
}

// Damaged files: the reader returns and keeps the defaults for what it cannot
// read; what can be read around the damage is read.
TEST(ConfigReader, BadInput) {
    // A fixed seed makes the random bytes the same on every run.
    QByteArray random(256 * 1024, '\0');
    QRandomGenerator generator(15);
    for (char& byte : random) byte = char(generator.bounded(256));

    // A 10 MiB line of x followed by =y sits between two readable lines; both are still read and
    // the long line changes nothing.
    QByteArray huge = "version = 2.0\n";
    huge += QByteArray(10 * 1024 * 1024, 'x');
    huge += "=y\nuse gps = 1\n";

    // Over 10 MiB of lines in which a second = cuts the value to 1; the qmin line after them must
    // still be read.
    QByteArray manyLines;
    while (manyLines.size() < 10 * 1024 * 1024) manyLines += "ch1 qmax = 1 = 2 = 3\n";
    manyLines += "ch1 qmin = 7\n";

    const char nulText[] = "ver\0sion = 9\nuse osd = 0\n\0\0\nuse gps = 1\n";
    // sizeof minus one drops only the final NUL, and this QByteArray constructor keeps the
    // embedded ones.
    const QByteArray nul(nulText, sizeof nulText - 1);
    // With no line end the whole text is one line, and no field changes.
    const QByteArray noLineEnd = "# korvane configuration file  version = 3.0  use gps = 1";
    // CR alone does not end a line, so nothing is read from this text.
    const QByteArray crOnly = "# korvane configuration file\r\rversion = 3.0 \r\ruse gps = 1\r\r";

    const struct {
        const char* name;
        QByteArray text;
        // Listed in fieldsOf order, not in the order of the file.
        QStringList changed;  // the fields that differ from the defaults
    } cases[] = {
        {"random bytes", random, {}},
        {"a 10 MB line", huge, {"version=2.0", "useGps=1"}},
        {"10 MB of lines", manyLines, {"qmax0=1", "qmin0=7"}},
        {"NUL bytes", nul, {"useGps=1", "useOsd=0"}},
        {"no line end", noLineEnd, {}},
        {"CR alone as line end", crOnly, {}},
    };
    const QStringList defaults = fieldsOf(defaultRecord());
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        QStringList changed;
        // Compares field by field with the defaults and keeps only the entries that differ.
        const QStringList fields = fieldsOf(readText(test.text));
        for (int i = 0; i < fields.size(); ++i)
            if (fields.at(i) != defaults.at(i)) changed << fields.at(i);
        EXPECT_EQ(changed, test.changed);
    }
}

// readVersion returns whether the text had any line; only an empty text leaves the version
// untouched.
TEST(ConfigReader, VersionOnly) {
    const struct {
        QByteArray text;
        bool anyLine;
        QString version;
    } cases[] = {
        {"", false, "kept"},
        {"# korvane configuration file\n\nuse gps = 1\n", true, "1.0.0"},
        {"version = 3.1 \r\n\r\nVersion = 9\r\n", true, "3.1"},
        {"version = 3.1\nversion = 3.2\nversion\n", true, "3.2"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text.toStdString());
        QByteArray bytes = test.text;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QString version = "kept";
        // A text without a version line still sets the version, to 1.0.0, and a bare version line
        // keeps the value read before it.
        EXPECT_EQ(CameraConfigFile::readVersion(buffer, version), test.anyLine);
        EXPECT_EQ(version, test.version);
    }
}

}  // namespace
