#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>

#include "ViewerTimings.h"

// Copies the recording to play (front, and rear when there is one) into the
// temporary folder as "disp0" and "disp1", on a worker thread, so that the
// engines never read the SD card themselves. Each request runs one pass that
// ends with makeDispFileComplete(), whether the copies worked or not; it tells
// how the copy of each channel went. A copy appears under its name whole: it
// is written under another name and renamed when complete.
class FileHandleThread : public QThread {
    Q_OBJECT

public:
    enum CopyResult {
        NotAsked,  // the request has no file for the channel
        Copied,
        SourceMissing,  // the recording is gone (the card was removed, say)
        DiskFull,       // the temporary folder's disk has no room for it
        NotWritten,     // the copy failed otherwise, or an old copy stayed in the way
    };
    Q_ENUM(CopyResult)

    FileHandleThread(QObject* parent, const QString& folder);
    // Ends a running pass (see finishPass) and removes the display copies.
    ~FileHandleThread() override;

    // Makes a running pass give up waiting for old copies to go and waits until
    // it has ended; a copy in progress is completed first. Call it before the
    // temporary folder is emptied at exit.
    void finishPass();

    // How long a pass waits for the previous copies to be removed before it
    // gives up this request's copies.
    void setRemoveTimeout(int ms) { removeTimeoutMs = ms; }

    // The display copy of a channel slot (0 front, 1 rear) as of the last pass.
    QString dispPath(int slot) const;

    // GUI thread, while no pass runs: removes the previous pass's copies and
    // whatever lies at the names the copies of `files` will take. True when
    // none of them is left, so that an engine waiting for its copy cannot
    // take an old one for it. False, touching nothing, while a pass runs.
    bool removeCopiesNow(const QStringList& files);

public slots:
    void makeDispFile(const QStringList& files);

signals:
    void makeDispFileComplete(FileHandleThread::CopyResult front,
                              FileHandleThread::CopyResult rear);

protected:
    void run() override;

private slots:
    void startPendingPass();

private:
    bool removePreviousCopies();
    CopyResult copy(const QString& source, const QString& target) const;
    QString copyName(int slot, const QString& source) const;

    QMutex sourceLock;
    QStringList sourceFiles;      // guarded by sourceLock
    bool requestPending = false;  // guarded by sourceLock: stored, not yet taken by a pass
    QString copyDir;
    QString dispPaths[4];
    int removeTimeoutMs = timing::copyRemoveTimeoutMs;
};
