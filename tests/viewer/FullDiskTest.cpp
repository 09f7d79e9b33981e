// Playing a recording when the disk of the temporary folder is full: a small
// file system mounted on the folder, in a mount namespace of the test's own
// (skipped where mounting is not allowed). The viewer says what happened
// instead of claiming the file does not exist, and a rear recording that
// cannot be copied is said to be left out.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "CardTestSupport.h"
#include "MountNamespace.h"
#include "PrivateSession.h"
#include "shell/Velmor_MediaPlayer.h"

namespace {

bool mountsAllowed = false;
constexpr qint64 MiB = 1048576;

TEST(FullDisk, TheViewerSaysThatTheTemporaryFolderIsFull) {
    if (!mountsAllowed) GTEST_SKIP() << "mounting file systems is not allowed here";
    // The engines started here need no sound device.
    qputenv("SDL_AUDIODRIVER", "dummy");
    const struct {
        const char* what;
        int sizeKiB;  // of the temporary folder's file system
        const char* message;
        bool frontPlays;
    } cases[] = {
        {"no room for the front", 1024,
         "Warning: The recording cannot be copied:\nthe disk of the temporary folder\nis full.",
         false},
        {"room for the front only", 2560,
         "Warning: The rear recording cannot be copied:\nthe disk of the temporary folder\nis "
         "full. The front plays alone.",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir card;
        makeRecording(card.path() + "/recording/normal/2015_03_02_10_00_00_ch0.avi", 2 * MiB);
        makeRecording(card.path() + "/recording/normal/2015_03_02_10_00_00_ch1.avi", MiB);
        Velmor_MediaPlayer window(nullptr, Qt::WindowFlags(), 2);
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.driveProbe = [](const QString&) { return platform::DriveInfo{}; };
        window.openRecordingFolder(card.path() + "/recording");
        ASSERT_EQ(window.categoryCounts[0], 1);
        window.currentCategory = 0;
        const QByteArray folder = QFile::encodeName(window.tempFolder);
        const QByteArray size = "size=" + QByteArray::number(c.sizeKiB) + "k";
        ASSERT_EQ(mount("velmor-test", folder.constData(), "tmpfs", 0, size.constData()), 0);

        const QStringList shown = messagesDuring(&window, [&] {
            window.playFileAt(0);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !window.loadPending; }, 30000));
        });
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.first(), QString(c.message));
        EXPECT_EQ(window.subProcess, nullptr);
        EXPECT_TRUE(window.channelFile[1].isEmpty());
        EXPECT_EQ(!window.channelFile[0].isEmpty(), c.frontPlays);
        EXPECT_EQ(window.mainProcess != nullptr, c.frontPlays);
        // Nothing of a failed copy stays behind.
        const QStringList left = QDir(window.tempFolder).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(left, c.frontPlays ? QStringList{"disp0.avi"} : QStringList());

        window.player_close();
        umount2(folder.constData(), MNT_DETACH);
    }
}

}  // namespace

// The mount namespace must be this process's before any thread starts; mounts
// made in it disappear with the process.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    mountsAllowed = enterPrivateMountNamespace();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    usePrivateSession(home.path());
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
