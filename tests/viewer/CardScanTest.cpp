/*
 * Tests the window's scan of a recording card against real files built in a temporary folder. Each
 * test lays out a card with makeRecording or raw POSIX calls and points driveProbe at the
 * temporary root. It then calls scanRecordingDirectory or openRecordingFolder and compares
 * categoryPaths, categoryCounts and playlistEntries with the listing it expects. A refused choice
 * is detected by filling marker lists beforehand and checking they survive. Messages shown during
 * a call are gathered with messagesDuring and compared as text.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "CardTestSupport.h"
#include "shell/Velmor_MediaPlayer.h"

namespace {

// The size limit sits here: the sample card expects a file of exactly 1 MiB to be left out and one
// of 1 MiB + 1 byte to be listed.
constexpr qint64 MiB = 1048576;

// gtest builds a fresh fixture for every test, so each test gets its own empty card folder and its
// own window.
class CardScan : public ::testing::Test {
protected:
    CardScan() {
        // The window is a member of the fixture, so Qt must not delete it when it closes; the
        // fixture's destructor frees it.
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        // Every test starts on a fixed disk; a test that needs a memory card calls useDrive(true)
        // itself.
        useDrive(false);
    }

    // The card's root is the temporary folder; the drive is a memory card or a
    // fixed disk as the test says.
    void useDrive(bool removable) {
        const QString root = card.path();
        // The lambda captures root and removable by value, so it stays valid after this call
        // returns; it reports the card root for any path, with its third field true only when the
        // path asked about is that root.
        window.driveProbe = [root, removable](const QString& path) {
            return platform::DriveInfo{root, removable, path == root};
        };
    }

    // Joins with "/", so relative must be a path inside the card without a leading slash.
    QString at(const QString& relative) const { return card.path() + "/" + relative; }

    // Paths relative to the card, for readable expectations.
    QStringList relative(const QStringList& paths) const {
        QStringList out;
        // The copy is needed because remove changes the string in place; it drops every occurrence
        // of the card prefix, leaving for example "recording/event/edge_ch0.avi".
        for (const QString& path : paths) out << QString(path).remove(card.path() + "/");
        return out;
    }

    // Lists that must survive a refused choice.
    void fillMarkerLists() {
        // Cleared first so the lists hold exactly one marker entry in category 1 (index 0) with a
        // count of 1, which markerListsKept can recognise.
        window.clearPlaylists();
        window.playlistEntries.append({1, "marker_ch0.avi", 2 * MiB});
        window.categoryPaths[0] << "/elsewhere/marker_ch0.avi";
        window.categoryCounts[0] = 1;
    }
    // Checks the entry list and the count only; the marker path in categoryPaths is not compared.
    bool markerListsKept() const {
        return window.playlistEntries.size() == 1 &&
               window.playlistEntries[0].fileName == "marker_ch0.avi" &&
               window.categoryCounts[0] == 1;
    }

    QTemporaryDir card;
    Velmor_MediaPlayer window{nullptr, Qt::WindowFlags(), 2};
};

// A card that holds every case of the listing rules.
void makeSampleCard(const QString& rec) {
    // Each expected list in the first test follows from this layout, so adding or renaming a file
    // here changes those expectations.
    makeRecording(rec + "/2015_01_01_00_00_05_ch0.avi", 2 * MiB);  // the folder's own
    makeRecording(rec + "/2015_01_01_00_00_05_ch1.avi", 2 * MiB);  // rear
    makeRecording(rec + "/event/2015_01_01_00_00_03_ch0.mp4", 3 * MiB);
    // Left out: the size must exceed 1 MiB.
    makeRecording(rec + "/event/small_ch0.avi", MiB);  // exactly 1 MiB
    // Listed: one byte over the limit is enough.
    makeRecording(rec + "/event/edge_ch0.avi", MiB + 1);
    makeRecording(rec + "/user/2015_01_01_00_00_04_CH0.AVI", 4 * MiB);
    makeRecording(rec + "/parking/2015_01_01_00_00_01_ch0.avi", 5 * MiB);
    makeRecording(rec + "/normal/2015_01_01_00_00_02_ch0.avi", 6 * MiB);
    makeRecording(rec + "/normal/a_front_ch0.avi", 7 * MiB);
    makeRecording(rec + "/normal/B_front_ch0.avi", 8 * MiB);
    // Not listed: only .avi and .mp4 names are expected as recordings.
    makeRecording(rec + "/normal/notes_ch0.txt", 2 * MiB);
    // Hidden files are not listed even with a recording name.
    makeRecording(rec + "/normal/.hidden_ch0.avi", 2 * MiB);
    // Two levels below the recording folder, so it appears in no list.
    makeRecording(rec + "/normal/deeper/2015_01_01_00_00_09_ch0.avi", 2 * MiB);
    makeRecording(rec + "/Event/z_ch0.avi", 9 * MiB);  // not the event folder
    // Expected in the lists even though only its folder name holds "ch0".
    makeRecording(rec + "/CH0cam/front.avi", 10 * MiB);
    // A hidden folder is skipped together with everything inside it.
    makeRecording(rec + "/.trash/2015_01_01_00_00_08_ch0.avi", 2 * MiB);
}

TEST_F(CardScan, ListsFrontRecordingsByCategoryInTheirOrder) {
    makeSampleCard(at("recording"));
    window.clearPlaylists();
    // The scan is given the recording folder itself; the card root and the drive probe play no
    // part here.
    window.scanRecordingDirectory(at("recording"));

    // All: every folder and the recording folder itself, by upper-case name.
    EXPECT_EQ(
        relative(window.categoryPaths[0]),
        (QStringList{"recording/parking/2015_01_01_00_00_01_ch0.avi",
                     "recording/normal/2015_01_01_00_00_02_ch0.avi",
                     "recording/event/2015_01_01_00_00_03_ch0.mp4",
                     "recording/user/2015_01_01_00_00_04_CH0.AVI",
                     "recording/2015_01_01_00_00_05_ch0.avi", "recording/normal/a_front_ch0.avi",
                     "recording/normal/B_front_ch0.avi", "recording/event/edge_ch0.avi",
                     "recording/CH0cam/front.avi", "recording/Event/z_ch0.avi"}));
    // Always: folder by folder in name order (upper case first), files in
    // name order, without event, user, parking and the folder's own files.
    EXPECT_EQ(
        relative(window.categoryPaths[1]),
        (QStringList{"recording/CH0cam/front.avi", "recording/Event/z_ch0.avi",
                     "recording/normal/2015_01_01_00_00_02_ch0.avi",
                     "recording/normal/B_front_ch0.avi", "recording/normal/a_front_ch0.avi"}));
    EXPECT_EQ(relative(window.categoryPaths[2]),
              (QStringList{"recording/event/2015_01_01_00_00_03_ch0.mp4",
                           "recording/event/edge_ch0.avi"}));
    EXPECT_EQ(relative(window.categoryPaths[3]),
              QStringList{"recording/user/2015_01_01_00_00_04_CH0.AVI"});
    // Indices 4 and 5 stay empty even though the card has a parking folder; its file appears only
    // in the all list.
    EXPECT_TRUE(window.categoryPaths[4].isEmpty());
    EXPECT_TRUE(window.categoryPaths[5].isEmpty());

    // The entries run all, always, user, event; the j-th entry of a category
    // and the j-th path of that category name the same file.
    QList<int> categories;
    for (const PlaylistEntry& entry : window.playlistEntries) categories << entry.category;
    // Ten all, five always, one user (category 4), then two event (category 3); 10 + 5 + 1 + 2 =
    // 18 entries.
    EXPECT_EQ(categories, (QList<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 4, 3, 3}));
    // seen[i] counts how many entries of category i + 1 have been matched so far; value() returns
    // an empty string past the end, so a surplus entry fails the comparison instead of reading out
    // of range.
    int seen[5] = {};
    for (const PlaylistEntry& entry : window.playlistEntries) {
        const int index = entry.category - 1;
        const QString path = window.categoryPaths[index].value(seen[index]++);
        EXPECT_EQ(QFileInfo(path).fileName(), entry.fileName) << path.toStdString();
        EXPECT_EQ(QFileInfo(path).size(), entry.size) << path.toStdString();
    }
    // No category 5 entries exist, so seen is checked only for the first four categories.
    const int counts[5] = {10, 5, 2, 1, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(window.categoryCounts[i], counts[i]) << "category index " << i;
        if (i < 4) {
            EXPECT_EQ(seen[i], counts[i]) << "category index " << i;
        }
    }

    // A new choice replaces the lists as a whole.
    window.clearPlaylists();
    window.scanRecordingDirectory(at("recording"));
    // 18 again, not 36: clearing and rescanning does not keep the earlier results.
    EXPECT_EQ(window.playlistEntries.size(), 18);
}

// Only regular files are recordings, also when reached through a link; a
// link's size is its target's.
TEST_F(CardScan, LinksAndOtherEntriesCountAsTheirTargets) {
    const QString normal = at("recording/normal");
    makeRecording(at("elsewhere/target.avi"), 3 * MiB);
    makeRecording(normal + "/2015_01_01_00_00_01_ch0.avi", 2 * MiB);
    // A folder with a recording's name is not a recording.
    QDir().mkpath(normal + "/2015_01_01_00_00_02_ch0.avi");  // a folder
    QDir().mkpath(at("elsewhere/folder"));
    const struct {
        const char* link;
        const char* target;
    } links[] = {
        {"2015_01_01_00_00_03_ch0.avi", "elsewhere/target.avi"},
        {"2015_01_01_00_00_04_ch0.avi", "elsewhere/folder"},
        {"2015_01_01_00_00_05_ch0.avi", "elsewhere/missing.avi"},
    };
    // The links point to a regular file, a folder and a missing target; only the first is expected
    // to be listed.
    for (const auto& l : links)
        ASSERT_TRUE(QFile::link(at(l.target), normal + "/" + l.link)) << l.link;
    // A FIFO named like a recording must be skipped, and the scan must not block on it.
    ASSERT_EQ(mkfifo(QFile::encodeName(normal + "/2015_01_01_00_00_06_ch0.avi").constData(), 0600),
              0);

    window.clearPlaylists();
    window.scanRecordingDirectory(at("recording"));
    EXPECT_EQ(relative(window.categoryPaths[0]),
              (QStringList{"recording/normal/2015_01_01_00_00_01_ch0.avi",
                           "recording/normal/2015_01_01_00_00_03_ch0.avi"}));
    // Four entries: two in the all list and the same two in the always list, since both lie in the
    // normal folder.
    ASSERT_EQ(window.playlistEntries.size(), 4);
    // Entry 1 is the link made by the first row of the links table; its size is that of its 3 MiB
    // target.
    EXPECT_EQ(window.playlistEntries[1].size, 3 * MiB);
}

// A folder of a few thousand files, as cards hold, is read in parts: every
// front recording comes once, in name order, with its own size.
TEST_F(CardScan, ALargeFolderListsEveryRecordingWithItsOwnSize) {
    const int count = 3001;
    QStringList expected;
    for (int n = 0; n < count; ++n) {
        // The five-digit, zero-padded number makes name order equal numeric order, so expected is
        // already sorted.
        const QString name = QString("2015_01_01_%1_ch0.avi").arg(n, 5, 10, QChar('0'));
        // Every file gets a different size above the limit, so a size paired with the wrong file
        // is caught.
        makeRecording(at("recording/normal/" + name), MiB + 1 + n);
        if (n % 3 == 0)
            makeRecording(at("recording/normal/" + name).replace("ch0", "ch1"), 2 * MiB);
        expected << "recording/normal/" + name;
    }
    window.clearPlaylists();
    window.scanRecordingDirectory(at("recording"));
    const QStringList listed = relative(window.categoryPaths[0]);
    ASSERT_EQ(listed.size(), count);
    for (int n = 0; n < count; ++n) {
        ASSERT_EQ(listed[n].toStdString(), expected[n].toStdString());
        // The first 3001 entries are the all category, in the same order as its paths.
        ASSERT_EQ(window.playlistEntries[n].size, MiB + 1 + n) << n;
    }
}

// A name is judged the same whatever its letters' case, and whether it is
// plain ASCII or not.
TEST_F(CardScan, NamesAreJudgedAlikeInAnyCaseAndAnyLetters) {
    const struct {
        const char* name;
        bool listed;
    } cases[] = {
        {"a_cH0.Mp4", true},
        {"b_Ch0.aVi", true},
        {"c_ch0.avi.part", false},
        {"d_ch1.avi", false},
        {"e_ch.0.avi", false},
        {"f_ch0avi", false},
        {"\xc3\xa9t\xc3\xa9_CH0.AVI", true},
        {"\xc3\xa9t\xc3\xa9_ch1.avi", false},
        {"ch0", false},
        {"ch0.mp4", true},
        {"x.mp4", false},
    };
    // The files lie in the normal folder, so the always list (index 1) is compared; both lists are
    // sorted because order is not under test here.
    QStringList expected;
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        makeRecording(at("recording/normal/" + name), 2 * MiB);
        if (c.listed) expected << "recording/normal/" + name;
    }
    window.clearPlaylists();
    window.scanRecordingDirectory(at("recording"));
    QStringList listed = relative(window.categoryPaths[1]);
    listed.sort();
    expected.sort();
    EXPECT_EQ(listed, expected);
}

TEST_F(CardScan, OnlyAFolderNamedLikeRecordingIsScanned) {
    const struct {
        const char* name;
        bool accepted;
    } cases[] = {{"recording", true},     {"Recording", true},     {"RECORDING", true},
                 {"recording_old", true}, {"MyRecordings", true},  {"record", false},
                 {"videos", false},       {"recording/sub", false}};
    for (const auto& c : cases) {
        // "recording/sub" makes a folder named "sub" inside "recording"; the expected refusal
        // shows that only the chosen folder's own name is judged.
        const QString folder = at(c.name);
        QDir().mkpath(folder);
        makeRecording(folder + "/2015_01_01_00_00_00_ch0.avi", 2 * MiB);
        // Refilled on every pass, so a refused case is checked against fresh markers and not
        // against the lists of an earlier pass.
        fillMarkerLists();

        const QStringList shown =
            messagesDuring(&window, [&] { window.openRecordingFolder(folder); });
        if (c.accepted) {
            EXPECT_TRUE(shown.isEmpty()) << c.name;
            ASSERT_EQ(window.categoryPaths[0].size(), 1) << c.name;
            // The accepted folder's own file is expected under its full path, not under a relative
            // one.
            EXPECT_EQ(window.categoryPaths[0][0], folder + "/2015_01_01_00_00_00_ch0.avi");
            EXPECT_EQ(window.categoryCounts[0], 1) << c.name;
        } else {
            EXPECT_EQ(shown, QStringList{"Warning: Only recording directory is available!!"})
                << c.name;
            EXPECT_TRUE(markerListsKept()) << c.name;
        }
    }
}

TEST_F(CardScan, AMemoryCardWithoutConfGetsTheDefaultConfiguration) {
    const struct {
        const char* chosen;  // relative to the card; "" is the card itself
        bool removable;
        bool confThere;
        bool expectConfig;
        bool expectScan;
        bool expectWarning;
    } cases[] = {
        {"Recording", true, false, true, true, false},
        {"Recording", false, false, false, true, false},
        {"Recording", true, true, false, true, false},
        {"", true, false, true, false, false},
        {"", false, false, false, false, false},
        {"videos", true, false, false, false, true},
    };
    for (const auto& c : cases) {
        const QString label =
            QString("%1 removable=%2 conf=%3").arg(c.chosen).arg(c.removable).arg(c.confThere);
        // Both removals are needed because an earlier pass may have left "conf" as a file and the
        // config writer leaves it as a folder.
        QDir(at("conf")).removeRecursively();
        QFile::remove(at("conf"));
        if (c.confThere) makeRecording(at("conf"), 1);  // any entry named "conf" counts
        makeRecording(at("Recording/2015_01_01_00_00_00_ch0.avi"), 2 * MiB);
        QDir().mkpath(at("videos"));
        useDrive(c.removable);
        fillMarkerLists();

        // An empty name means the card root itself.
        const QString chosen = *c.chosen ? at(c.chosen) : card.path();
        const QStringList shown =
            messagesDuring(&window, [&] { window.openRecordingFolder(chosen); });

        QFile config(at("conf/bbox.cfg"));
        EXPECT_EQ(config.exists(), c.expectConfig) << qPrintable(label);
        if (c.expectConfig) {
            ASSERT_TRUE(config.open(QIODevice::ReadOnly));
            // Only the start of the file is checked here; its full content is checked by the
            // default-config tests.
            EXPECT_TRUE(config.readAll().startsWith("# korvane configuration file\n\nversion = "));
        }
        // A scan replaces the marker lists, so lists that are gone mean a scan took place.
        EXPECT_EQ(!markerListsKept(), c.expectScan) << qPrintable(label);
        EXPECT_EQ(shown.size(), c.expectWarning ? 1 : 0) << qPrintable(label);
    }
}

TEST_F(CardScan, AFailureWhileChoosingShowsTheDirectoryWarning) {
    QDir().mkpath(at("recording"));
    // The probe throws on any call, so choosing a folder fails before any scan.
    window.driveProbe = [](const QString&) -> platform::DriveInfo {
        throw std::runtime_error("device gone");
    };
    fillMarkerLists();
    const QStringList shown =
        messagesDuring(&window, [&] { window.openRecordingFolder(at("recording")); });
    EXPECT_EQ(shown, QStringList{"Warning: please check Directory"});
    EXPECT_TRUE(markerListsKept());
}

// A recording file of the given size whose path is given in bytes, which need
// not be valid text.
void makeRawRecording(const QByteArray& path, qint64 size) {
    // Everything before the last '/' is the folder.
    const QByteArray folder = path.left(path.lastIndexOf('/'));
    ::mkdir(folder.constData(), 0755);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path.constData();
    // ftruncate sets the size without writing any data, so large sizes cost no writing.
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}

// Recordings whose names (or whose folder's names) are not valid text can be
// neither listed nor opened: the user hears once how many were left out.
TEST_F(CardScan, RecordingsWhoseNamesAreNoTextAreSaidOnce) {
    // Three entries are expected to be counted: the one in normal with a raw-byte name, the event
    // one with an upper-case extension, and the front file in the folder with a raw-byte name. The
    // rear, too small, non-recording and hidden files are not counted.
    const QString rec = at("recording");
    makeRecording(rec + "/normal/2015_01_01_00_00_02_ch0.avi", 2 * MiB);
    const QByteArray raw = QFile::encodeName(rec);
    makeRawRecording(raw + "/normal/caf\xe9_ch0.avi", 2 * MiB);
    makeRawRecording(raw + "/event/\xff_CH0.AVI", 3 * MiB);
    makeRawRecording(raw + "/\xe9v\xe9nement/x_ch0.mp4", 2 * MiB);
    makeRawRecording(raw + "/\xe9v\xe9nement/y_ch1.mp4", 2 * MiB);  // rear
    makeRawRecording(raw + "/normal/\xff_ch0.avi", MiB);            // too small
    makeRawRecording(raw + "/normal/\xff_ch0.txt", 2 * MiB);        // no recording
    makeRawRecording(raw + "/normal/.\xff_ch0.avi", 2 * MiB);       // hidden

    QStringList shown = messagesDuring(&window, [&] { window.openRecordingFolder(rec); });
    EXPECT_EQ(shown, QStringList{"Warning: Recordings that cannot be opened: 3\n"
                                 "Their file names are not valid text."});
    // The valid name is still listed next to the ones that are left out.
    EXPECT_EQ(relative(window.categoryPaths[0]),
              QStringList{"recording/normal/2015_01_01_00_00_02_ch0.avi"});

    // A card with none says nothing.
    QTemporaryDir other;
    // A separate card with only valid names; the window is reused without clearing, so the reused
    // window gives no stale warning.
    makeRecording(other.path() + "/recording/2015_01_01_00_00_02_ch0.avi", 2 * MiB);
    shown =
        messagesDuring(&window, [&] { window.openRecordingFolder(other.path() + "/recording"); });
    EXPECT_TRUE(shown.isEmpty());
}

}  // namespace
