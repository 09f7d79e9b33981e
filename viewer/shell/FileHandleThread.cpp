#include "FileHandleThread.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QStorageInfo>

#include "platform/EngineLink.h"
#include "platform/ViewerLogging.h"

FileHandleThread::FileHandleThread(QObject* parent, const QString& folder)
    : QThread(parent), copyDir(folder) {
    // The completion crosses to the GUI thread with its results.
    qRegisterMetaType<FileHandleThread::CopyResult>();
    for (int slot = 0; slot < 2; ++slot)
        dispPaths[slot] = engine::displayCopyPath(copyDir, slot, QStringLiteral("avi"));
    // Queued: runs on this object's thread once a pass has ended.
    connect(this, &QThread::finished, this, &FileHandleThread::startPendingPass);
}

FileHandleThread::~FileHandleThread() {
    // A QThread must not be destroyed while its pass runs.
    finishPass();
    for (int k = 0; k < 2; ++k) {
        if (QFile::exists(dispPaths[k])) QFile::remove(dispPaths[k]);
    }
}

void FileHandleThread::finishPass() {
    {
        QMutexLocker lock(&sourceLock);
        requestPending = false;
    }
    requestInterruption();
    wait();
}

QString FileHandleThread::dispPath(int slot) const {
    return slot >= 0 && slot < 4 ? dispPaths[slot] : QString();
}

bool FileHandleThread::removeCopiesNow(const QStringList& files) {
    if (isRunning()) return false;
    QStringList names{dispPaths[0], dispPaths[1]};
    for (int k = 0; k < files.size() && k < 2; ++k) names << copyName(k, files.at(k));
    bool gone = true;
    for (const QString& name : names) {
        if (QFile::exists(name)) QFile::remove(name);
        gone = gone && !QFile::exists(name);
    }
    return gone;
}

void FileHandleThread::makeDispFile(const QStringList& files) {
    {
        QMutexLocker lock(&sourceLock);
        sourceFiles = files;
        requestPending = true;
    }
    // No effect while a pass runs: that pass takes whatever list is stored when
    // it gets to it, or, if it has taken its list already, startPendingPass
    // runs another one for this request when it ends.
    start(QThread::InheritPriority);
}

void FileHandleThread::startPendingPass() {
    QMutexLocker lock(&sourceLock);
    if (requestPending) start(QThread::InheritPriority);
}

void FileHandleThread::run() {
    const bool removed = removePreviousCopies();

    QStringList files;
    {
        QMutexLocker lock(&sourceLock);
        files = sourceFiles;
        requestPending = false;
    }
    const int n = files.size();
    CopyResult results[2] = {NotAsked, NotAsked};
    if (!removed) {
        // The request is given up rather than copied next to a stale file.
        qCDebug(velmorCopyLog,
                "FileHandleThread: old display copies cannot be removed, nothing copied!!!");
        for (int k = 0; k < n && k < 2; ++k) results[k] = NotWritten;
        emit makeDispFileComplete(results[0], results[1]);
        return;
    }
    if (n == 1 || n == 2) {
        for (int k = 0; k < n; ++k) dispPaths[k] = copyName(k, files.at(k));
        // The targets are gone, so the copies cannot meet an old file. Without
        // the front copy nothing plays: the rear one is not made.
        for (int k = 0; k < n; ++k) {
            results[k] = isInterruptionRequested() || (k > 0 && results[0] != Copied)
                             ? NotWritten
                             : copy(files.at(k), dispPaths[k]);
        }
    }
    emit makeDispFileComplete(results[0], results[1]);
}

// One copy; nothing stays of one that failed, so no engine starts on it.
FileHandleThread::CopyResult FileHandleThread::copy(const QString& source,
                                                    const QString& target) const {
    if (!QFileInfo::exists(source)) return SourceMissing;
    const QString partial = target + QLatin1String(".part");
    if (QFile::exists(partial)) QFile::remove(partial);
    if (QFile::copy(source, partial) && QFile::rename(partial, target)) return Copied;
    if (QFile::exists(partial)) QFile::remove(partial);
    if (QFile::exists(target)) QFile::remove(target);
    const QFileInfo gone(source);
    if (!gone.exists()) return SourceMissing;
    const QStorageInfo disk(copyDir);
    const bool full = disk.isValid() && disk.bytesAvailable() < gone.size();
    qCDebug(velmorCopyLog) << "FileHandleThread: copy of" << source << "failed"
                           << (full ? "(disk full)" : "");
    return full ? DiskFull : NotWritten;
}

// Removes the copies of the previous pass, retrying every 50 ms while one of
// them stays, for at most removeTimeoutMs or until the pass is to end.
bool FileHandleThread::removePreviousCopies() {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        for (int k = 0; k < 2; ++k) {
            if (QFile::exists(dispPaths[k])) QFile::remove(dispPaths[k]);
        }
        if (!QFile::exists(dispPaths[0]) && !QFile::exists(dispPaths[1])) return true;
        if (waited.elapsed() >= removeTimeoutMs || isInterruptionRequested()) return false;
        msleep(timing::copyRemoveRetryMs);
    }
}

// The display copy in the copy folder, with the extension of the source's type:
// "mp4" for an MP4 recording, else "avi". Only the file name's extension counts,
// so folders named like a type do not change it.
QString FileHandleThread::copyName(int slot, const QString& source) const {
    const bool mp4 = QFileInfo(source).suffix().compare("mp4", Qt::CaseInsensitive) == 0;
    return engine::displayCopyPath(copyDir, slot, QLatin1String(mp4 ? "mp4" : "avi"));
}
