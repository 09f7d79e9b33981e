#include "BackupCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <climits>
#include <filesystem>
#include <system_error>

#include "PlaybackRules.h"
#include "platform/FileDataCopier.h"
#include "platform/FileIdentity.h"
#include "platform/ViewerLogging.h"

namespace {

// The texts belong to the main window, whose copy they report. Each is
// written out in full so that the translation tools find it.
const char sourceMissing[] =
    QT_TRANSLATE_NOOP("Velmor_MediaPlayer", "File Copy Failed - Source File does not exists.");
const char sourceNotFile[] =
    QT_TRANSLATE_NOOP("Velmor_MediaPlayer", "File Copy Failed - Source is not a file.");
const char destinationMissing[] =
    QT_TRANSLATE_NOOP("Velmor_MediaPlayer", "File Copy Failed - Destination cannot be found.");
const char destinationOdd[] = QT_TRANSLATE_NOOP(
    "Velmor_MediaPlayer", "File Copy failed - Destination is neither a file or directory.");
const char notOpened[] = QT_TRANSLATE_NOOP(
    "Velmor_MediaPlayer", "File Copy failed - Source or destination file could not be opened.");
const char messageTitle[] = QT_TRANSLATE_NOOP("Velmor_MediaPlayer", "File Copy");
const char abortText[] = QT_TRANSLATE_NOOP("Velmor_MediaPlayer", "Abort Copy");

QString trWindow(const char* text) {
    return QCoreApplication::translate("Velmor_MediaPlayer", text);
}

// The progress bar holds an int: larger files are shown in coarser units.
int progressShift(qint64 size) {
    int shift = 0;
    while ((size >> shift) > INT_MAX) ++shift;
    return shift;
}

// "<folder>/.<name>.part": hidden, and in the target's folder so that the
// finished copy only needs a rename.
QString partialPathOf(const QString& target) {
    const QFileInfo info(target);
    return info.dir().filePath(QLatin1Char('.') + info.fileName() + QLatin1String(".part"));
}

// A leftover of an earlier copy that crashed is replaced; nothing is written
// through an existing file or link.
bool openNew(QFile& file) {
    const QIODevice::OpenMode mode =
        QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered;
    return file.open(mode) || (QFile::remove(file.fileName()) && file.open(mode));
}

// Renames onto an existing file too, in one step.
bool replaceFile(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).toStdString(),
                            QFile::encodeName(to).toStdString(), error);
    return !error;
}

}  // namespace

QString BackupCopy::rearPathOf(const QString& frontPath) {
    return QString(frontPath).replace(QLatin1String("ch0"), QLatin1String("ch1"));
}

QString BackupCopy::dataPathOf(const QString& frontPath) {
    const int cut = frontPath.lastIndexOf(QLatin1Char('/'));
    const QString folder = frontPath.left(cut);
    QString name = frontPath.mid(cut + 1);
    if (!frontPath.contains(QLatin1String(".mp4"), Qt::CaseInsensitive))
        name.replace(QLatin1String("avi"), QLatin1String("korv"));
    return QStringLiteral("%1/data/%2").arg(folder, name);
}

bool BackupCopy::copyRecordings(const QStringList& frontPaths, const QString& backupDir, bool front,
                                bool rear, bool gps, int channelCount) {
    const QString dataDir = backupDir + QLatin1String("/data");
    for (const QString& path : frontPaths) {
        for (int channel = 0; channel < channelCount; ++channel) {
            if (channel == 0 && front && !copyFileChecked(path, backupDir)) return false;
            if (channel == 1 && rear) {
                // The camera may stamp the rear a second off the front; then
                // the rear is the one the play chain finds for this front.
                QString rearPath = rearPathOf(path);
                if (!QFileInfo::exists(rearPath)) rearPath = playback::findRearRecording(path);
                if (!rearPath.isEmpty() && QFileInfo::exists(rearPath) &&
                    !copyFileChecked(rearPath, backupDir))
                    return false;
            }
            if (channel == 0 && gps) {
                const QString dataPath = dataPathOf(path);
                if (QFileInfo::exists(dataPath) &&
                    !copyDataFileChecked(dataPath, dataDir, backupDir))
                    return false;
            }
        }
    }
    return true;
}

bool BackupCopy::copyFileChecked(const QString& source, const QString& destDir) {
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.exists()) {
        fail(sourceMissing);
        return false;
    }
    if (!sourceInfo.isFile()) {
        fail(sourceNotFile);
        return false;
    }
    const QFileInfo destination(destDir);
    if (!destination.exists()) {
        fail(destinationMissing);
        return false;
    }
    return copyIntoFolder(sourceInfo, destination);
}

bool BackupCopy::copyDataFileChecked(const QString& source, const QString& destDataDir,
                                     const QString& backupDir) {
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.exists()) return false;
    if (!sourceInfo.isFile()) {
        fail(sourceNotFile);
        return false;
    }
    QFileInfo destination(destDataDir);
    if (!destination.exists()) {
        if (QFileInfo::exists(backupDir)) QDir(backupDir).mkdir(QStringLiteral("data"));
        destination.refresh();
    }
    return copyIntoFolder(sourceInfo, destination);
}

// A destination that is a file gives no target, which then cannot be opened.
bool BackupCopy::copyIntoFolder(const QFileInfo& source, const QFileInfo& destination) {
    QString target;
    if (destination.isDir()) {
        target = QFileInfo(QDir(destination.absoluteFilePath()), source.fileName()).filePath();
    } else if (!destination.isFile()) {
        fail(destinationOdd);
        return false;
    }
    return copyContents(source.filePath(), target);
}

// The copy is written to a hidden file beside the target and renamed onto it
// once complete: an existing file of that name is only replaced by a whole
// copy, and an abort, an error or a crash leaves at most the hidden file.
bool BackupCopy::copyContents(const QString& source, const QString& target) {
    QFile in(source);
    QFile out(partialPathOf(target));
    // Writing a file onto itself would destroy it: it counts as unopenable.
    if (target.isEmpty() || platform::isSameFile(source, target) || QFileInfo(target).isDir() ||
        !in.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !openNew(out)) {
        qCDebug(velmorCopyLog, "DBG: Error - Source or destination file could not be opened.");
        fail(notOpened);
        return false;
    }

    const qint64 size = in.size();
    const int shift = progressShift(size);
    QProgressDialog progress(target, trWindow(abortText), 0, int(size >> shift), window);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint);
    // Shown from the first step on, so that every step repaints it and lets
    // the user abort, however quick the copy promises to be.
    progress.setMinimumDuration(0);
    progress.show();
    progress.setValue(0);

    // A read or write that fails (a card pulled, a full disk) ends the copy
    // like an unopenable file.
    const auto abandon = [&](bool failed) {
        if (failed)
            qCDebug(velmorCopyLog) << "DBG: Error - copy of" << source << "to" << target
                                   << "failed:" << qt_error_string(errno);
        in.close();
        out.remove();
        progress.close();
        if (failed) fail(notOpened);
        return false;
    };

    // A backup folder removed while the copy runs takes the copy with it:
    // nothing more is written into what is gone.
    const QString targetFolder = QFileInfo(target).path();
    const auto targetGone = [&] {
        return platform::isRemoved(out.handle()) || !QFileInfo(targetFolder).isDir();
    };

    platform::FileDataCopier copier;
    qint64 counted = 0;
    while (!progress.wasCanceled()) {
        counted += chunkSize;
        const qint64 copied = copier.copy(in.handle(), out.handle(), chunkSize);
        if (targetGone()) {
            in.close();
            out.close();
            progress.close();
            fail(destinationMissing);
            return false;
        }
        if (copied < 0) return abandon(true);
        // The end, found a step late when the size is a whole number of steps:
        // the window, closed at full value, must not show again.
        if (copied == 0) break;
        progress.setValue(int(qMin(counted, size) >> shift));
        if (progress.wasCanceled()) return abandon(false);
        if (copied < chunkSize) break;
    }
    in.close();
    out.close();
    if (out.error() != QFileDevice::NoError || !replaceFile(out.fileName(), target))
        return abandon(true);
    return true;
}

void BackupCopy::fail(const char* text) {
    QMessageBox::critical(window, trWindow(messageTitle), trWindow(text), QMessageBox::Ok,
                          QMessageBox::NoButton);
}
