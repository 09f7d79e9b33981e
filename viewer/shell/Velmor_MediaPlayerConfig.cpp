// The camera configuration file on the card: the record's defaults, the
// search for the card, reading, saving, and the default file of a new card.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "Velmor_MediaPlayer.h"
#include "msg_popup.h"
#include "platform/DurableWrite.h"
#include "platform/ViewerLogging.h"
#include "settings/CameraConfigFile.h"

namespace {

const char configFile[] = "conf/bbox.cfg";
const char mirrorMarker[] = "conf/mirror.cfg";

// The camera writes a file of about 1.3 KB. A larger one, or anything that is
// not a regular file (a device, a pipe), is no configuration of the camera and
// would only tie up the viewer.
constexpr qint64 maxConfigBytes = 1 << 20;

// A path on a drive given by its root ("/" or a mount point).
QString onDrive(const QString& root, const char* relative) {
    QString path = root;
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return path + QLatin1String(relative);
}

// The whole configuration file, when it is one the camera could have written.
bool readConfigBytes(const QString& path, QByteArray* bytes) {
    if (!QFileInfo(path).isFile()) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.isSequential() || file.size() > maxConfigBytes)
        return false;
    *bytes = file.read(maxConfigBytes + 1);
    return file.error() == QFileDevice::NoError && bytes->size() <= maxConfigBytes;
}

// Reads the bytes as the text file they are (CR LF or LF line ends).
template <typename Read>
void readAsText(QByteArray bytes, Read read) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly | QIODevice::Text);
    read(buffer);
}

// Opens a new file beside the one at the path, to take its place.
bool openReplacement(QSaveFile& file) {
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

// Puts the bytes in place of the file's content only once all of them are in
// the new file, which is then renamed over it: a card that is full, pulled or
// failing keeps its previous file whole.
bool replaceWhole(QSaveFile& file, const QByteArray& bytes) {
    if (!platform::writeAllDurably(file, bytes)) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit() && QFileInfo(file.fileName()).size() == bytes.size();
}

// The card's write test: a new file of 18 bytes at the card's root, removed
// again. The bytes it is known to have written: 0 when any of them did not
// reach the card.
qint64 writeTestFile(const QString& path, bool* opened) {
    QFile test(path);
    *opened = test.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered);
    if (!*opened) return 0;
    const QByteArray bytes("012345678910123456", 18);
    const bool written = platform::writeAllDurably(test, bytes);
    test.close();
    const bool closed = test.error() == QFileDevice::NoError;
    test.remove();
    return written && closed ? bytes.size() : 0;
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
// the camera's own spelling "usegsensor". It replaces nothing until it is
// whole on the card. Failures are not shown to the user: the card simply stays
// without a configuration. False when the file could not be written.
bool Velmor_MediaPlayer::writeDefaultConfig(const QString& path) {
    QSaveFile file(path);
    // Nothing else happens when the file cannot even be begun.
    if (openReplacement(file)) {
        setDefaultConfig();
        if (replaceWhole(file,
                         CameraConfigFile::text(cameraConfig, CameraConfigFile::Style::Default)))
            return true;
    }
    qCWarning(velmorSettingsLog) << "the default configuration cannot be written to" << path;
    return false;
}

// The card is the first removable drive, in drive order, that holds a
// configuration file the camera could have written (see readConfigBytes). Its
// root stands where the camera's tools kept the drive letter.
int Velmor_MediaPlayer::readConfig() {
    QString root;
    QByteArray bytes;
    for (const QString& mountPoint : mountedDrives()) {
        if (!driveProbe(mountPoint).removable) continue;
        if (readConfigBytes(onDrive(mountPoint, configFile), &bytes)) {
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

    readAsText(bytes, [this](QIODevice& file) { CameraConfigFile::read(file, cameraConfig); });
    fillSettingsForm();
    return 1;
}

// The card's file first, as the settings find it; then every other mounted
// file system, in drive order, the root file system ("/") last.
int Velmor_MediaPlayer::findConfigVersion(QString& version) {
    const QStringList drives = mountedDrives();
    QStringList order;
    for (const QString& mountPoint : drives)
        if (driveProbe(mountPoint).removable) order << mountPoint;
    for (const QString& mountPoint : drives)
        if (!order.contains(mountPoint)) order << mountPoint;
    for (const QString& mountPoint : order) {
        QByteArray bytes;
        if (!readConfigBytes(onDrive(mountPoint, configFile), &bytes)) continue;
        readAsText(bytes,
                   [&version](QIODevice& file) { CameraConfigFile::readVersion(file, version); });
        return 1;
    }
    return -1;
}

// Saves the record over the card's file. A write test at the card's root comes
// first; the file itself is replaced only by a whole new one (replaceWhole).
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
    bool opened = false;
    const qint64 written = writeTestFile(testPath, &opened);
    if (!opened) {
        show(cannotWrite);
        return;
    }
    if (written <= 0) {
        show(tr("This File cannot be written. \n check your SD Card, please"));
        return;
    }

    // The file is written on the card only: a link on the card that points
    // elsewhere (the saver would write through it) is refused.
    const QString conf = QDir(QDir(root).canonicalPath()).filePath(QStringLiteral("conf"));
    QSaveFile file(path);
    if (QFileInfo(path).isSymLink() ||
        QFileInfo(QFileInfo(path).path()).canonicalFilePath() != conf || !openReplacement(file) ||
        !replaceWhole(file,
                      CameraConfigFile::text(cameraConfig, CameraConfigFile::Style::Settings))) {
        show(cannotWrite);
        return;
    }
    show(tr("Save Complete!!!"));
}
