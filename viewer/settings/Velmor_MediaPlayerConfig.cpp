// The camera configuration file on the card: the record's defaults, the
// search for the card, reading, saving, and the default file of a new card.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "CameraConfigFile.h"
#include "shell/Velmor_MediaPlayer.h"
#include "shell/msg_popup.h"

namespace {

const char configFile[] = "conf/bbox.cfg";
const char mirrorMarker[] = "conf/mirror.cfg";

// A path on a drive given by its root ("/" or a mount point).
QString onDrive(const QString& root, const char* relative) {
    QString path = root;
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return path + QLatin1String(relative);
}

// Writes the bytes and renames the file into place only when all of them were
// written: a full card can take part of a write without an error.
bool writeWhole(QSaveFile& file, const QByteArray& bytes) {
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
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
    writeWhole(file, CameraConfigFile::text(cameraConfig, CameraConfigFile::Style::Default));
}

// The card is the first removable drive, in drive order, whose "conf/bbox.cfg"
// can be opened. Its root stands where the camera's tools kept the drive letter.
int Velmor_MediaPlayer::readConfig() {
    QString root;
    for (const QString& mountPoint : mountedDrives()) {
        if (!driveProbe(mountPoint).removable) continue;
        QFile probe(onDrive(mountPoint, configFile));
        if (probe.open(QIODevice::ReadOnly | QIODevice::Text)) {
            root = mountPoint;
            break;
        }
    }
    if (root.isEmpty()) {
        msg_popup popup(this);
        popup.showMessage(msg_popup::WarningMessage,
                          tr("Check your SD card,please. \n 'bbox.cfg' file must be \n in "
                             "SD-Card's 'conf' folder. \n Reference the manual, please"));
        return -1;
    }

    cameraConfig.cfgPath = onDrive(root, configFile);
    cameraConfig.driveLetter = root;
    // The marker switches the mirror on; a "ch1 flip mirror" line overrides it.
    cameraConfig.flipMirror = QFile::exists(onDrive(root, mirrorMarker)) ? 1 : 0;

    QFile file(cameraConfig.cfgPath);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        CameraConfigFile::read(file, cameraConfig);
        file.close();
    }
    fillSettingsForm();
    return 1;
}

// Unlike the card search, every mounted file system counts, the root file
// system ("/") last.
int Velmor_MediaPlayer::findConfigVersion(QString& version) {
    for (const QString& mountPoint : mountedDrives()) {
        QFile file(onDrive(mountPoint, configFile));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        CameraConfigFile::readVersion(file, version);
        return 1;
    }
    return -1;
}

// Saves the record over the card's file. A write test at the card's root comes
// first. The file is written to a temporary file in "conf" and renamed over the
// old one, so a card that is pulled or full keeps its previous configuration.
void Velmor_MediaPlayer::writeConfig() {
    const QString cannotWrite =
        tr("This Setting Value cannot be written \n Check your SD Card, please");
    const auto show = [this](const QString& text) {
        msg_popup popup(this);
        popup.showMessage(msg_popup::WarningMessage, text);
    };

    // The card's root: the folder that holds "conf".
    const QString path = cameraConfig.cfgPath;
    if (path.isEmpty()) {
        show(cannotWrite);
        return;
    }
    const QString root = QFileInfo(QFileInfo(path).path()).path();

    // The test file is always a new one: a leftover, or a link that would send
    // the test write off the card, is removed first.
    const QString testPath = onDrive(root, "temp.check");
    QFile::remove(testPath);
    QFile test(testPath);
    if (!test.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        show(cannotWrite);
        return;
    }
    const qint64 written = test.write("012345678910123456", 18);
    test.close();
    test.remove();
    if (written <= 0) {
        show(tr("This File cannot be written. \n check your SD Card, please"));
        return;
    }

    // The file is written on the card only: a link on the card that points
    // elsewhere (the saver would write through it) is refused.
    const QString conf = QDir(QDir(root).canonicalPath()).filePath(QStringLiteral("conf"));
    QSaveFile file(path);
    if (QFileInfo(path).isSymLink() ||
        QFileInfo(QFileInfo(path).path()).canonicalFilePath() != conf ||
        !file.open(QIODevice::WriteOnly)) {
        show(cannotWrite);
        return;
    }
    if (!writeWhole(file,
                    CameraConfigFile::text(cameraConfig, CameraConfigFile::Style::Settings))) {
        show(cannotWrite);
        return;
    }
    show(tr("Save Complete!!!"));
}
