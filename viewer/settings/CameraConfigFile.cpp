/*
 * Reads and writes the camera's configuration text. read compacts each line, splits it at "=" and
 * stores the value through a table of pointers into the given CameraConfig; the flip flag is
 * parsed as a number and the weekday schedules are split into their parts. readVersion scans only
 * for the version. text writes every field in a fixed order as "key = value" lines, each followed
 * by an empty line, in one of two styles that differ in line ends and a few keys. With its blanks
 * taken out, every key text writes is one that read knows, so its output reads back.
 */
#include "CameraConfigFile.h"

#include <QHash>
#include <QIODevice>
#include <QStringList>
#include <QTextStream>

namespace {

// Written as the first line; read skips it because it holds no "=".
const char header[] = "# korvane configuration file";

// The schedule keys as they look after compaction, index 0 for Sunday. scheduleKeyTexts below
// holds the same keys as text writes them, in the same order.
const char* const scheduleKeys[7] = {"schedsun", "schedmon", "schedtue", "schedwed",
                                     "schedthu", "schedfri", "schedsat"};
const char* const scheduleKeyTexts[7] = {
    "sched sun = ", "sched mon = ", "sched tue = ", "sched wed = ",
    "sched thu = ", "sched fri = ", "sched sat = "};

// A line as the camera's files are compared: every blank and every CR LF pair
// taken out (a line read here no longer holds its own line end).
QString compactLine(QString line) {
    line.remove(QLatin1Char(' '));
    line.remove(QLatin1String("\r\n"));
    return line;
}

// The fields whose value is stored as its text, by key.
QHash<QString, QString*> textFields(CameraConfig& c) {
    // The pointers point into the CameraConfig passed in and are only good while it lives; read
    // uses them within its own call.
    QHash<QString, QString*> fields;
    const auto add = [&fields](const char* key, QString* field) {
        fields.insert(QLatin1String(key), field);
    };
    add("version", &c.version);
    add("usegps", &c.useGps);
    add("usegsensor", &c.useGsensor);
    add("recordtime", &c.recordTime);
    add("targetdir", &c.targetDir);
    add("useeventrecord", &c.useEventRecord);
    add("recordtype", &c.recordType);
    add("countrycode", &c.countryCode);
    add("sensitivity", &c.sensitivity);
    add("settime", &c.setTime);
    add("year", &c.year);
    add("mon", &c.mon);
    add("mday", &c.mday);
    add("hour", &c.hour);
    add("min", &c.min);
    add("sec", &c.sec);
    add("useosd", &c.useOsd);
    add("osdcolor", &c.osdColor);
    add("eventbeep", &c.eventBeep);
    add("format", &c.format);
    add("beepfreq", &c.beepFreq);
    add("beepratio", &c.beepRatio);
    add("dst", &c.dst);
    add("dstfrommon", &c.dstFromMon);
    add("dstfrommday", &c.dstFromMday);
    add("dstfromhour", &c.dstFromHour);
    add("dstfrommin", &c.dstFromMin);
    add("dsttomon", &c.dstToMon);
    add("dsttomday", &c.dstToMday);
    add("dsttohour", &c.dstToHour);
    add("dsttomin", &c.dstToMin);
    // Only the front and rear slots have keys.
    for (int slot = 0; slot < 2; ++slot) {
        const bool front = slot == 0;
        add(front ? "ch1bitrate" : "ch2bitrate", &c.bitRate[slot]);
        add(front ? "ch1width" : "ch2width", &c.width[slot]);
        add(front ? "ch1height" : "ch2height", &c.height[slot]);
        add(front ? "ch1framerate" : "ch2framerate", &c.frameRate[slot]);
        add(front ? "ch1gopsize" : "ch2gopsize", &c.gopSize[slot]);
        add(front ? "ch1qmax" : "ch2qmax", &c.qmax[slot]);
        add(front ? "ch1qmin" : "ch2qmin", &c.qmin[slot]);
        add(front ? "ch1audioenable" : "ch2audioenable", &c.audioEnable[slot]);
        add(front ? "ch1usemotiondet" : "ch2usemotiondet", &c.useMotionDet[slot]);
    }
    return fields;
}

// "value1,value2,hh_mm,hh_mm,hh_mm,hh_mm,hh_mm,hh_mm"; fields that are missing
// keep what the day held.
void readSchedule(const QString& value, QString& value1, DaySchedule& day) {
    const QStringList fields = value.split(QLatin1Char(','));
    // Splitting always yields at least one part, so value1 is always set, to an empty string when
    // the value is empty.
    value1 = fields.at(0);
    if (fields.size() > 1) day.value2 = fields.at(1);
    // For "1,0,08_30,18_00", value1 becomes "1" and value2 "0". hourMinute[0..3] become "08",
    // "30", "18" and "00", while hourMinute[4..11] keep what they held.
    for (int k = 0; k < 6 && k + 2 < fields.size(); ++k) {
        const QStringList time = fields.at(k + 2).split(QLatin1Char('_'));
        day.hourMinute[2 * k] = time.at(0);
        // A time with no "_" sets only the hour.
        if (time.size() > 1) day.hourMinute[2 * k + 1] = time.at(1);
    }
}

QString scheduleValue(const QString& value1, const DaySchedule& day) {
    QString text = value1 + QLatin1Char(',') + day.value2;
    // All six pairs are always written, so empty ones come out as a bare "_".
    for (int k = 0; k < 6; ++k)
        text +=
            QLatin1Char(',') + day.hourMinute[2 * k] + QLatin1Char('_') + day.hourMinute[2 * k + 1];
    return text;
}

}  // namespace

void CameraConfigFile::read(QIODevice& device, CameraConfig& config) {
    const QHash<QString, QString*> fields = textFields(config);
    QHash<QString, int> scheduleDays;
    for (int day = 0; day < 7; ++day) scheduleDays.insert(QLatin1String(scheduleKeys[day]), day);

    QTextStream in(&device);
    QString line;
    while (in.readLineInto(&line)) {
        // Blanks inside a value are taken out too. With more than one "=", only the text up to the
        // second one counts: "a = b = c" gives key "a" and value "b".
        const QStringList parts = compactLine(line).split(QLatin1Char('='));
        // A key without "=" carries no value: the field keeps what it held.
        if (parts.size() < 2) continue;
        const QString& key = parts.at(0);
        const QString& value = parts.at(1);

        // value() gives a null pointer for a key not in the table, which passes the key on to the
        // other cases.
        if (QString* field = fields.value(key)) {
            *field = value;
        } else if (key == QLatin1String("ch1flipmirror")) {
            // A value that is not a number gives 0.
            config.flipMirror = value.toInt();
        } else {
            const auto day = scheduleDays.constFind(key);
            // Keys of no known kind are ignored.
            if (day != scheduleDays.constEnd())
                readSchedule(value, config.schedValue1[*day], config.schedDays[*day]);
        }
    }
}

bool CameraConfigFile::readVersion(QIODevice& device, QString& version) {
    // When the device yields lines but none has the version key, "1.0.0" is reported; if several
    // do, the last one wins. With no line at all, version is left as it was and false is returned.
    QString found = QStringLiteral("1.0.0");
    bool anyLine = false;
    QTextStream in(&device);
    QString line;
    while (in.readLineInto(&line)) {
        anyLine = true;
        const QStringList parts = compactLine(line).split(QLatin1Char('='));
        if (parts.size() >= 2 && parts.at(0) == QLatin1String("version")) found = parts.at(1);
    }
    if (anyLine) version = found;
    return anyLine;
}

QByteArray CameraConfigFile::text(const CameraConfig& c, Style style) {
    const bool settings = style == Style::Settings;
    // The Settings style ends lines with CR LF, the other style with LF alone.
    const QLatin1String lineEnd(settings ? "\r\n" : "\n");

    QString out;
    // One "key = value" line and the empty line after it. Some values are
    // followed by a blank, as in the camera's own files.
    const auto line = [&out, lineEnd](const char* keyText, const QString& value, bool blank) {
        out += QLatin1String(keyText);
        out += value;
        if (blank) out += QLatin1Char(' ');
        // Each line end is written twice, so an empty line follows every entry.
        out += lineEnd;
        out += lineEnd;
    };

    out += QLatin1String(header);
    out += lineEnd;
    out += lineEnd;
    line("version = ", c.version, true);
    line("use event record = ", c.useEventRecord, true);
    // Both spellings read back as "usegsensor". The beep lines below appear only in the Settings
    // style.
    line(settings ? "use gsensor = " : "usegsensor = ", c.useGsensor, true);
    line("sensitivity = ", c.sensitivity, true);
    line("use osd = ", c.useOsd, true);
    line("osd color = ", c.osdColor, true);
    line("use gps = ", c.useGps, true);
    line("event beep = ", c.eventBeep, true);
    line("format = ", c.format, true);
    if (settings) {
        line("beep freq = ", c.beepFreq, true);
        line("beep ratio = ", c.beepRatio, true);
    }
    line("record time = ", c.recordTime, true);
    line("target dir = ", c.targetDir, true);
    line("record type = ", c.recordType, true);
    line("country code = ", c.countryCode, true);

    for (int slot = 0; slot < 2; ++slot) {
        const bool front = slot == 0;
        line(front ? "ch1 width = " : "ch2 width = ", c.width[slot], true);
        line(front ? "ch1 height = " : "ch2 height = ", c.height[slot], true);
        line(front ? "ch1 bit rate = " : "ch2 bit rate = ", c.bitRate[slot], true);
        line(front ? "ch1 frame rate = " : "ch2 frame rate = ", c.frameRate[slot], true);
        line(front ? "ch1 gop size = " : "ch2 gop size = ", c.gopSize[slot], true);
        line(front ? "ch1 qmax = " : "ch2 qmax = ", c.qmax[slot], true);
        line(front ? "ch1 qmin = " : "ch2 qmin = ", c.qmin[slot], true);
        line(front ? "ch1 audio enable = " : "ch2 audio enable = ", c.audioEnable[slot], true);
        line(front ? "ch1 use motion det = " : "ch2 use motion det = ", c.useMotionDet[slot],
             false);
        // Only the front channel has a flip line, written after its motion line.
        if (front) line("ch1 flip mirror = ", QString::number(c.flipMirror), true);
    }

    line("set time = ", c.setTime, true);
    line("year = ", c.year, false);
    line("mon = ", c.mon, false);
    line("mday = ", c.mday, false);
    line("hour = ", c.hour, false);
    line("min = ", c.min, false);
    line("sec = ", c.sec, false);
    for (int day = 0; day < 7; ++day)
        line(scheduleKeyTexts[day], scheduleValue(c.schedValue1[day], c.schedDays[day]), false);

    line("dst = ", c.dst, true);
    line("dst from mon = ", c.dstFromMon, false);
    line("dst from mday = ", c.dstFromMday, false);
    line("dst from hour = ", c.dstFromHour, false);
    line("dst from min = ", c.dstFromMin, false);
    line("dst to mon = ", c.dstToMon, false);
    line("dst to mday = ", c.dstToMday, false);
    line("dst to hour = ", c.dstToHour, false);
    line("dst to min = ", c.dstToMin, false);

    // The system's 8-bit encoding, as the text stream of the camera's tools
    // used; every value the viewer produces itself is ASCII.
    return out.toLocal8Bit();
}
