/*
 * Tests the copying of dash camera recordings into a backup folder. For each chosen front
 * recording, BackupCopy::copyRecordings copies the front, then its data file, then its rear, and
 * stops at the first failure; CopyWatch collects the messages and progress labels shown on the
 * way. The static rearPathOf and dataPathOf, which derive the companion paths, are checked on
 * their own. Each fixture test starts from a fresh temporary card folder and an empty backup
 * folder. Further tests cover aborting, progress on a recording beyond the int range, a backup
 * folder removed during the copy and a full disk.
 */
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QWidget>
#include <cmath>
#include <functional>

#include "CopyWatch.h"
#include "TestFiles.h"
#include "shell/BackupCopy.h"

// Set by the test program's main when it runs in a mount namespace of its own.
extern bool privateMountNamespace;

namespace {

// One mebibyte, 2^20 bytes, the unit for recording sizes and progress thresholds.
constexpr qint64 MiB = 1048576;

// Shared by every case where source or destination cannot be opened: a plain file named data
// blocking the data folder, the card folder or a link to it as destination, and a full disk.
const char notOpened[] =
    "File Copy: File Copy failed - Source or destination file could not be opened.";

// A file that cannot be opened reads as a marker, so a missing file never compares equal to an
// expected empty content.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every file below the folder, hidden ones too, with its content.
QMap<QString, QByteArray> filesBelow(const QString& folder) {
    // Keys are relative to the folder, so maps compare without the temporary path; QMap keeps them
    // sorted, so keys() lists them alphabetically.
    QMap<QString, QByteArray> files;
    // Hidden and system files are included so a leftover temporary file from an aborted copy would
    // show up in the comparison.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = contentOf(path);
    }
    return files;
}

// A card folder with recordings whose contents are their own names, and an
// empty backup folder.
class BackupCopyTest : public ::testing::Test {
protected:
    // The table test calls this again after deleting the temporary tree, so the folders must be
    // creatable from nothing.
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        card = tmp.path() + "/card/recording/normal";
        backup = tmp.path() + "/backup";
        ASSERT_TRUE(QDir().mkpath(card));
        ASSERT_TRUE(QDir().mkpath(backup));
    }

    // Card files by their path below the card folder.
    void onCard(const QStringList& names) {
        // Each file's content is its own relative name, so a copy landing under the wrong name
        // shows up in the content comparison.
        for (const QString& name : names) writeFile(card + "/" + name, name.toUtf8());
    }

    QTemporaryDir tmp;
    QString card, backup;
    // Parent for BackupCopy; the abort test checks that the progress dialog belongs to this
    // window.
    QWidget window;
};

TEST_F(BackupCopyTest, CopiesTheChosenFilesOrStopsAtTheFirstFailure) {
    // The destination of a case: the empty backup folder, the card folder itself, a symbolic link
    // to it, or a backup folder deleted before the copy.
    enum Folder { Backup, CardFolder, LinkToCard, Vanished };
    const struct Case {
        const char* name;
        QStringList cardFiles;
        // Front recordings passed to the copy, relative to the card folder, in the order given.
        QStringList fronts;
        Folder folder;
        // Runs after the folders are made and before the copy, to plant files in the backup
        // folder; nullptr means nothing to prepare.
        std::function<void(const QString& backup)> prepare;
        bool result;
        QStringList messages;
        QStringList copied;  // progress labels, below the backup folder
        // The whole backup folder afterwards, as relative path to content; checked only when the
        // destination is Backup.
        QMap<QString, QByteArray> backupAfter;
    } cases[] = {
        {"two rows, all ticked: front, data, rear, then the next row",
         {"A_ch0.avi", "A_ch1.avi", "data/A_ch0.korv", "B_ch0.avi", "B_ch1.avi", "data/B_ch0.korv"},
         {"A_ch0.avi", "B_ch0.avi"},
         Backup,
         nullptr,
         true,
         {},
         {"A_ch0.avi", "data/A_ch0.korv", "A_ch1.avi", "B_ch0.avi", "data/B_ch0.korv", "B_ch1.avi"},
         {{"A_ch0.avi", "A_ch0.avi"},
          {"A_ch1.avi", "A_ch1.avi"},
          {"data/A_ch0.korv", "data/A_ch0.korv"},
          {"B_ch0.avi", "B_ch0.avi"},
          {"B_ch1.avi", "B_ch1.avi"},
          {"data/B_ch0.korv", "data/B_ch0.korv"}}},
        {"missing rear and data files are skipped",
         {"A_ch0.avi"},
         {"A_ch0.avi"},
         Backup,
         nullptr,
         true,
         {},
         {"A_ch0.avi"},
         {{"A_ch0.avi", "A_ch0.avi"}}},
        {"a rear stamped a second after its front is the rear the player finds",
         {"2026_03_01_10_00_00_ch0.avi", "2026_03_01_10_00_01_ch1.avi"},
         {"2026_03_01_10_00_00_ch0.avi"},
         Backup,
         nullptr,
         true,
         {},
         {"2026_03_01_10_00_00_ch0.avi", "2026_03_01_10_00_01_ch1.avi"},
         {{"2026_03_01_10_00_00_ch0.avi", "2026_03_01_10_00_00_ch0.avi"},
          {"2026_03_01_10_00_01_ch1.avi", "2026_03_01_10_00_01_ch1.avi"}}},
        {"CH0 in capitals: the rear path is the front, copied again onto its copy",
         {"X_CH0.avi"},
         {"X_CH0.avi"},
         Backup,
         nullptr,
         true,
         {},
         {"X_CH0.avi", "X_CH0.avi"},
         {{"X_CH0.avi", "X_CH0.avi"}}},
        {"a file named data in the backup folder stops the copy at the data file",
         {"A_ch0.avi", "A_ch1.avi", "data/A_ch0.korv", "B_ch0.avi"},
         {"A_ch0.avi", "B_ch0.avi"},
         Backup,
         [](const QString& b) { writeFile(b + "/data", "not a folder"); },
         false,
         {notOpened},
         {"A_ch0.avi"},
         {{"A_ch0.avi", "A_ch0.avi"}, {"data", "not a folder"}}},
        {"an existing file is overwritten",
         {"A_ch0.avi"},
         {"A_ch0.avi"},
         Backup,
         [](const QString& b) { writeFile(b + "/A_ch0.avi", "an older copy"); },
         true,
         {},
         {"A_ch0.avi"},
         {{"A_ch0.avi", "A_ch0.avi"}}},
        {"a missing source ends the copy at once",
         {"B_ch0.avi"},
         {"A_ch0.avi", "B_ch0.avi"},
         Backup,
         nullptr,
         false,
         {"File Copy: File Copy Failed - Source File does not exists."},
         {},
         {}},
        {"a source that is a folder",
         {"A_ch0.avi/inside"},
         {"A_ch0.avi"},
         Backup,
         nullptr,
         false,
         {"File Copy: File Copy Failed - Source is not a file."},
         {},
         {}},
        {"a vanished backup folder gives one message",
         {"A_ch0.avi", "A_ch1.avi", "data/A_ch0.korv"},
         {"A_ch0.avi"},
         Vanished,
         nullptr,
         false,
         {"File Copy: File Copy Failed - Destination cannot be found."},
         {},
         {}},
        {"an MP4 recording's data file keeps its name",
         {"M_ch0.mp4", "data/M_ch0.mp4", "data/M_ch0.korv"},
         {"M_ch0.mp4"},
         Backup,
         nullptr,
         true,
         {},
         {"M_ch0.mp4", "data/M_ch0.mp4"},
         {{"M_ch0.mp4", "M_ch0.mp4"}, {"data/M_ch0.mp4", "data/M_ch0.mp4"}}},
        {"the recording's own folder: nothing is opened, the source stays",
         {"A_ch0.avi", "A_ch1.avi"},
         {"A_ch0.avi"},
         CardFolder,
         nullptr,
         false,
         {notOpened},
         {},
         {}},
        {"a link to the recording's own folder",
         {"A_ch0.avi"},
         {"A_ch0.avi"},
         LinkToCard,
         nullptr,
         false,
         {notOpened},
         {},
         {}},
    };

    // In the first case each row is copied as front, data file, rear before the next row starts,
    // as the expected labels show.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Deleting and recreating the folders gives each case a clean card and backup, so files
        // from one case cannot leak into the next.
        QDir(tmp.path()).removeRecursively();
        SetUp();
        onCard(c.cardFiles);
        // Taken before the copy and compared at the end, so no case may change or delete a source
        // file, even when the card folder is the destination.
        const QMap<QString, QByteArray> cardBefore = filesBelow(card);
        QString folder = backup;
        if (c.folder == CardFolder) folder = card;
        if (c.folder == LinkToCard) {
            folder = tmp.path() + "/link";
            // QFile::link makes a symbolic link, so the destination is the card folder reached
            // under another path.
            ASSERT_TRUE(QFile::link(card, folder));
        }
        if (c.folder == Vanished) {
            ASSERT_TRUE(QDir(backup).removeRecursively());
        }
        // Prepare always receives the backup folder, which only the Backup cases use.
        if (c.prepare) c.prepare(backup);

        QStringList fronts;
        for (const QString& name : c.fronts) fronts << card + "/" + name;
        CopyWatch watch;
        // All three boxes are ticked, so front, rear and data file are each attempted where they
        // exist.
        const bool result = BackupCopy(&window).copyRecordings(fronts, folder, true, true, true);

        EXPECT_EQ(result, c.result);
        EXPECT_EQ(watch.messages, c.messages);
        QStringList copied;
        // Labels are absolute destination paths; making them relative to the destination lets them
        // match the table.
        for (const QString& label : watch.progressLabels)
            copied << QDir(folder).relativeFilePath(label);
        EXPECT_EQ(copied, c.copied);
        // Only the Backup destination is compared whole: a vanished folder has nothing, and the
        // card folder or its link already holds the sources.
        if (c.folder == Backup) {
            EXPECT_EQ(filesBelow(backup), c.backupAfter);
        }
        EXPECT_EQ(filesBelow(card), cardBefore);
    }
}

// Each row ticks one box and expects exactly that one file in the backup folder.
TEST_F(BackupCopyTest, UntickedBoxesLeaveTheirFilesOut) {
    onCard({"A_ch0.avi", "A_ch1.avi", "data/A_ch0.korv"});
    const struct {
        bool front, rear, gps;
        QStringList files;
    } cases[] = {
        {true, false, false, {"A_ch0.avi"}},
        {false, true, false, {"A_ch1.avi"}},
        {false, false, true, {"data/A_ch0.korv"}},
    };
    for (const auto& c : cases) {
        // The backup folder is emptied between rows, so each row's result stands alone.
        QDir(backup).removeRecursively();
        QDir().mkpath(backup);
        EXPECT_TRUE(BackupCopy(&window).copyRecordings({card + "/A_ch0.avi"}, backup, c.front,
                                                       c.rear, c.gps));
        EXPECT_EQ(filesBelow(backup).keys(), c.files);
    }
}

TEST(BackupCopyPaths, RearAndDataPaths) {
    const struct {
        const char* front;
        const char* rear;
        const char* data;
    } cases[] = {
        {"/c/recording/x/2015_01_02_10_00_00_ch0.avi", "/c/recording/x/2015_01_02_10_00_00_ch1.avi",
         "/c/recording/x/data/2015_01_02_10_00_00_ch0.korv"},
        // The rear lies in a folder of its own; the data file's folder stays.
        {"/c/recording/ch0/avi_ch0.avi", "/c/recording/ch1/avi_ch1.avi",
         "/c/recording/ch0/data/korv_ch0.korv"},
        {"/gravity/x_CH0.AVI", "/gravity/x_CH0.AVI", "/gravity/data/x_CH0.AVI"},
        {"/c/x_ch0.MP4", "/c/x_ch1.MP4", "/c/data/x_ch0.MP4"},
        {"/c.mp4/avi_ch0.avi", "/c.mp4/avi_ch1.avi", "/c.mp4/data/avi_ch0.avi"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BackupCopy::rearPathOf(c.front), QString(c.rear)) << c.front;
        EXPECT_EQ(BackupCopy::dataPathOf(c.front), QString(c.data)) << c.front;
    }
}

// Aborting half-way leaves neither a partial copy nor a temporary file, keeps
// an older copy of the same name and copies nothing further.
TEST_F(BackupCopyTest, AbortHalfWayLeavesNothing) {
    // makeRecording gives the front a size of 100 MiB, large enough that progress is reported many
    // times before the copy ends.
    makeRecording(card + "/A_ch0.avi", 100 * MiB);
    onCard({"A_ch1.avi", "data/A_ch0.korv"});
    // An older copy under the same name must survive the abort untouched.
    writeFile(backup + "/A_ch0.avi", "an older copy");

    CopyWatch watch;
    bool seen = false;
    int abortedAt = 0;
    // Checks the progress dialog on each report, then asks for the abort once the bar reaches half
    // its maximum.
    watch.abortWhen = [&](QProgressDialog* progress) {
        seen = true;
        EXPECT_EQ(progress->labelText(), backup + "/A_ch0.avi");
        EXPECT_EQ(progress->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(progress->parentWidget(), &window);
        const auto* abort = progress->findChild<QAbstractButton*>();
        EXPECT_TRUE(abort && abort->text() == "Abort Copy");
        abortedAt = progress->value();
        // With a 100 MiB file the bar counts bytes, so the abort lands between 50 and 100 MiB, as
        // checked below.
        return progress->value() >= progress->maximum() / 2;
    };
    EXPECT_FALSE(
        BackupCopy(&window).copyRecordings({card + "/A_ch0.avi"}, backup, true, true, true));

    ASSERT_TRUE(seen);
    EXPECT_GE(abortedAt, 50 * MiB);
    EXPECT_LT(abortedAt, 100 * MiB);
    // An abort shows no message, and only the front was started: the rear and data file are never
    // tried.
    EXPECT_TRUE(watch.messages.isEmpty());
    EXPECT_EQ(watch.progressLabels.size(), 1);
    // The older copy remains and nothing else is left, not even a hidden temporary file.
    EXPECT_EQ(filesBelow(backup), (QMap<QString, QByteArray>{{"A_ch0.avi", "an older copy"}}));
}

// The progress bar holds an int: a recording beyond 2 GiB shows its share in
// coarser units, not an overflowed range.
TEST_F(BackupCopyTest, ProgressOfARecordingBeyondTheIntRange) {
    // 5 GiB plus an odd remainder, beyond what an int progress range can hold in bytes.
    const qint64 size = 5 * 1024 * MiB + 12345;
    makeRecording(card + "/A_ch0.avi", size);
    CopyWatch watch;
    int maximum = 0, value = 0;
    watch.abortWhen = [&](QProgressDialog* progress) {
        // Skips reports made before any step, then aborts at the first real progress so the copy
        // stays short.
        if (progress->value() <= 0) return false;
        maximum = progress->maximum();
        value = progress->value();
        return true;
    };
    // copyFileChecked copies one file; the abort makes it return false.
    EXPECT_FALSE(BackupCopy(&window).copyFileChecked(card + "/A_ch0.avi", backup));

    // Above 2^30 the units are coarser than bytes but still fine enough for a smooth bar.
    EXPECT_GT(maximum, 1 << 30);  // still fine-grained
    // The share shown is that of the whole steps copied so far.
    const double steps = double(value) / maximum * size / BackupCopy::chunkSize;
    EXPECT_GE(steps, 0.99);
    EXPECT_NEAR(steps, std::round(steps), 0.01);
    // The aborted copy leaves no partial or temporary file behind.
    EXPECT_TRUE(filesBelow(backup).isEmpty());
}

// A backup folder removed while a recording is copied into it stops the copy
// at once, with the message for a destination that cannot be found, rather
// than writing the rest of the recording into what is gone.
TEST_F(BackupCopyTest, RemovedBackupFolderStopsTheCopyAtOnce) {
    makeRecording(card + "/A_ch0.avi", 200 * MiB);
    onCard({"A_ch1.avi"});
    CopyWatch watch;
    int removedAt = -1, lastSeen = 0, maximum = 0;
    watch.abortWhen = [&](QProgressDialog* progress) {
        maximum = progress->maximum();
        lastSeen = progress->value();
        // The backup folder is removed only once, after 20 MiB have gone through.
        if (removedAt < 0 && progress->value() >= 20 * MiB) {
            removedAt = progress->value();
            EXPECT_TRUE(QDir(backup).removeRecursively());
        }
        // Never aborts, so only the copy itself can stop it.
        return false;
    };
    EXPECT_FALSE(
        BackupCopy(&window).copyRecordings({card + "/A_ch0.avi"}, backup, true, true, true));
    ASSERT_GE(removedAt, 0);
    // At most 10 MiB more may be reported after the removal, which shows the copy noticed the
    // missing folder almost at once.
    EXPECT_LT(lastSeen, removedAt + 10 * MiB) << "of " << maximum;
    EXPECT_EQ(watch.messages,
              QStringList({"File Copy: File Copy Failed - Destination cannot be found."}));
    // The copy must not recreate the removed folder.
    EXPECT_FALSE(QFileInfo::exists(backup));
}

// A full disk ends the copy with the message and leaves no partial file; an
// older copy of the same name stays whole.
TEST_F(BackupCopyTest, DiskFullLeavesNoPartialFile) {
    // Mounting needs a mount namespace of the test's own, set up by main; without one the test is
    // skipped.
    if (!privateMountNamespace) GTEST_SKIP() << "no mount namespace of our own";
    const QString small = tmp.path() + "/small";
    ASSERT_TRUE(QDir().mkpath(small));
    // A tmpfs of 1 MiB cannot hold the 3 MiB recording, so writing runs out of space partway
    // through.
    if (::mount("velmor-test", QFile::encodeName(small).constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "cannot mount a small file system";

    QByteArray recording(3 * MiB, '\0');
    // Fills the recording with a repeating byte pattern rather than zeros.
    for (int i = 0; i < recording.size(); ++i) recording[i] = char(i * 7);
    writeFile(card + "/A_ch0.avi", recording);
    onCard({"A_ch1.avi"});
    // The older copy is small enough to fit and must remain whole after the failed copy.
    writeFile(small + "/A_ch0.avi", "an older copy");

    CopyWatch watch;
    EXPECT_FALSE(
        BackupCopy(&window).copyRecordings({card + "/A_ch0.avi"}, small, true, true, true));
    // A full disk is reported with the same message as a file that cannot be opened.
    EXPECT_EQ(watch.messages, QStringList({notOpened}));
    EXPECT_EQ(filesBelow(small), (QMap<QString, QByteArray>{{"A_ch0.avi", "an older copy"}}));
    ::umount(QFile::encodeName(small).constData());
}

}  // namespace
