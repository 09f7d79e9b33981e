#pragma once

#include <QString>
#include <QStringList>

class QFileInfo;
class QWidget;

// Copies recordings of the card to a backup folder: for each front recording
// the recording itself, its data file (into the backup's "data" folder) and
// its rear recording, one file at a time under a progress window that can
// abort. Failures are told in a message box over the given window and end the
// whole copy. A copy is written beside its final name and only takes that name
// once it is complete, so no partial file ever looks like a recording.
class BackupCopy {
public:
    // Bytes read per step; the progress advances by whole steps.
    static constexpr qint64 chunkSize = 1 << 20;

    explicit BackupCopy(QWidget* window) : window(window) {}

    // "ch0" replaced by "ch1" throughout the path (the case as written).
    static QString rearPathOf(const QString& frontPath);
    // "<folder>/data/<name>", where a recording that is no MP4 file has every
    // "avi" of its name replaced by "korv".
    static QString dataPathOf(const QString& frontPath);

    // Per recording, in this order: the front recording, its data file and its
    // rear recording, each when chosen; a data or rear file that does not exist
    // is skipped. False at the first copy that fails or is aborted.
    bool copyRecordings(const QStringList& frontPaths, const QString& backupDir, bool front,
                        bool rear, bool gps, int channelCount = 2);

    // One recording into the folder destDir.
    bool copyFileChecked(const QString& source, const QString& destDir);
    // One data file into destDataDir, which is made in backupDir when missing.
    // A missing source is no error here, only false.
    bool copyDataFileChecked(const QString& source, const QString& destDataDir,
                             const QString& backupDir);

private:
    bool copyIntoFolder(const QFileInfo& source, const QFileInfo& destination);
    bool copyContents(const QString& source, const QString& target);
    void fail(const char* text);

    QWidget* window;
};
