// The camera configuration record's defaults and the default configuration
// file that a new card receives.

#include <QSaveFile>
#include <QTextStream>

#include "shell/Velmor_MediaPlayer.h"

namespace {

const char configHeader[] = "# korvane configuration file";

// One "key = value" line followed by the empty line that separates entries.
// Some lines carry a blank after the value, as the camera's own files do.
void writeKeyLine(QTextStream& out, const char* keyText, const QString& value, bool blank) {
    out << keyText << value;
    if (blank) out << ' ';
    out << '\n' << '\n';
}

QString scheduleValue(const QString& value1, const DaySchedule& day) {
    QString text = value1 + QLatin1Char(',') + day.value2;
    for (int k = 0; k < 6; ++k)
        text +=
            QLatin1Char(',') + day.hourMinute[2 * k] + QLatin1Char('_') + day.hourMinute[2 * k + 1];
    return text;
}

}  // namespace

void Velmor_MediaPlayer::setDefaultConfig() {
    CameraConfig& c = cameraConfig;
    c.cfgPath = QString();
    c.driveLetter = QString();
    c.version = QStringLiteral("1.0.0");
    c.useGps = QStringLiteral("0");
    c.useGsensor = QStringLiteral("1");
    c.recordTime = QStringLiteral("120");
    c.targetDir = QStringLiteral("/mnt/sd/recording");
    c.useEventRecord = QStringLiteral("1");
    c.bitRate[0] = QStringLiteral("8192");
    c.bitRate[1] = QStringLiteral("1024");
    c.width[0] = QStringLiteral("1280");
    c.width[1] = QStringLiteral("720");
    c.height[0] = QStringLiteral("720");
    c.height[1] = QStringLiteral("480");
    for (int slot = 0; slot < 2; ++slot) {
        c.frameRate[slot] = QStringLiteral("30");
        c.gopSize[slot] = QStringLiteral("30");
        c.qmax[slot] = QStringLiteral("51");
        c.qmin[slot] = QStringLiteral("0");
        c.useMotionDet[slot] = QStringLiteral("1");
    }
    c.recordType = QStringLiteral("1");
    c.audioEnable[0] = QStringLiteral("1");
    c.audioEnable[1] = QStringLiteral("0");
    c.countryCode = QStringLiteral("117");
    c.sensitivity = QStringLiteral("3");
    c.setTime = QStringLiteral("0");
    c.year = QStringLiteral("2015");
    c.mon = QStringLiteral("01");
    c.mday = QStringLiteral("01");
    c.hour = QStringLiteral("01");
    c.min = QStringLiteral("01");
    c.sec = QStringLiteral("01");
    c.useOsd = QStringLiteral("1");
    c.osdColor = QStringLiteral("0");
    c.eventBeep = QStringLiteral("0");
    c.format = QStringLiteral("3");
    c.beepFreq = QStringLiteral("1000");
    c.beepRatio = QStringLiteral("45");
    c.dst = QStringLiteral("0");
    c.dstFromMon = QStringLiteral("04");
    c.dstFromMday = QStringLiteral("01");
    c.dstFromHour = QStringLiteral("00");
    c.dstFromMin = QStringLiteral("00");
    c.dstToMon = QStringLiteral("11");
    c.dstToMday = QStringLiteral("01");
    c.dstToHour = QStringLiteral("00");
    c.dstToMin = QStringLiteral("00");
    c.flipMirror = 0;
    for (int day = 0; day < 7; ++day) {
        c.schedValue1[day] = QStringLiteral("0");
        c.schedDays[day].value2 = QStringLiteral("0");
        for (QString& value : c.schedDays[day].hourMinute) value = QStringLiteral("00");
    }
}

// The file a new card gets: the defaults, with LF line ends, no beep lines and
// the camera's own spelling "usegsensor". It is written to a temporary file and
// renamed into place, so a card pulled meanwhile never keeps half a file.
// Failures are not reported: the card simply stays without a configuration.
void Velmor_MediaPlayer::writeDefaultConfig(const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;

    setDefaultConfig();
    const CameraConfig& c = cameraConfig;

    QTextStream out(&file);
    out << configHeader << '\n' << '\n';
    writeKeyLine(out, "version = ", c.version, true);
    writeKeyLine(out, "use event record = ", c.useEventRecord, true);
    writeKeyLine(out, "usegsensor = ", c.useGsensor, true);
    writeKeyLine(out, "sensitivity = ", c.sensitivity, true);
    writeKeyLine(out, "use osd = ", c.useOsd, true);
    writeKeyLine(out, "osd color = ", c.osdColor, true);
    writeKeyLine(out, "use gps = ", c.useGps, true);
    writeKeyLine(out, "event beep = ", c.eventBeep, true);
    writeKeyLine(out, "format = ", c.format, true);
    writeKeyLine(out, "record time = ", c.recordTime, true);
    writeKeyLine(out, "target dir = ", c.targetDir, true);
    writeKeyLine(out, "record type = ", c.recordType, true);
    writeKeyLine(out, "country code = ", c.countryCode, true);

    for (int slot = 0; slot < 2; ++slot) {
        const bool front = slot == 0;
        writeKeyLine(out, front ? "ch1 width = " : "ch2 width = ", c.width[slot], true);
        writeKeyLine(out, front ? "ch1 height = " : "ch2 height = ", c.height[slot], true);
        writeKeyLine(out, front ? "ch1 bit rate = " : "ch2 bit rate = ", c.bitRate[slot], true);
        writeKeyLine(out, front ? "ch1 frame rate = " : "ch2 frame rate = ", c.frameRate[slot],
                     true);
        writeKeyLine(out, front ? "ch1 gop size = " : "ch2 gop size = ", c.gopSize[slot], true);
        writeKeyLine(out, front ? "ch1 qmax = " : "ch2 qmax = ", c.qmax[slot], true);
        writeKeyLine(out, front ? "ch1 qmin = " : "ch2 qmin = ", c.qmin[slot], true);
        writeKeyLine(
            out, front ? "ch1 audio enable = " : "ch2 audio enable = ", c.audioEnable[slot], true);
        writeKeyLine(out, front ? "ch1 use motion det = " : "ch2 use motion det = ",
                     c.useMotionDet[slot], false);
        if (front) writeKeyLine(out, "ch1 flip mirror = ", QString::number(c.flipMirror), true);
    }

    writeKeyLine(out, "set time = ", c.setTime, true);
    writeKeyLine(out, "year = ", c.year, false);
    writeKeyLine(out, "mon = ", c.mon, false);
    writeKeyLine(out, "mday = ", c.mday, false);
    writeKeyLine(out, "hour = ", c.hour, false);
    writeKeyLine(out, "min = ", c.min, false);
    writeKeyLine(out, "sec = ", c.sec, false);

    static const char* const scheduleKeys[7] = {
        "sched sun = ", "sched mon = ", "sched tue = ", "sched wed = ",
        "sched thu = ", "sched fri = ", "sched sat = "};
    for (int day = 0; day < 7; ++day)
        writeKeyLine(out, scheduleKeys[day], scheduleValue(c.schedValue1[day], c.schedDays[day]),
                     false);

    writeKeyLine(out, "dst = ", c.dst, true);
    writeKeyLine(out, "dst from mon = ", c.dstFromMon, false);
    writeKeyLine(out, "dst from mday = ", c.dstFromMday, false);
    writeKeyLine(out, "dst from hour = ", c.dstFromHour, false);
    writeKeyLine(out, "dst from min = ", c.dstFromMin, false);
    writeKeyLine(out, "dst to mon = ", c.dstToMon, false);
    writeKeyLine(out, "dst to mday = ", c.dstToMday, false);
    writeKeyLine(out, "dst to hour = ", c.dstToHour, false);
    writeKeyLine(out, "dst to min = ", c.dstToMin, false);

    out.flush();
    file.commit();
}
