// The settings dialog of the real viewer on memory cards that are really
// mounted: tmpfs file systems under /media (where removable drives are
// mounted) and under /mnt (a fixed disk), in a mount namespace of this test's
// own, so nothing is visible outside it. The drive search and the removable
// test are the platform's own. Skipped where mounting is not allowed.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "CardTestSupport.h"
#include "MountNamespace.h"
#include "PrivateSession.h"
#include "shell/Velmor_MediaPlayer.h"

namespace {

bool mountsAllowed = false;

const char cardRoot[] = "/media/card";
const char fixedRoot[] = "/mnt/fixed";

// A fresh file system at the path, of the given size in KiB.
bool mountTmpfs(const char* path, int sizeKiB) {
    QDir().mkpath(path);
    const QByteArray options = "size=" + QByteArray::number(sizeKiB) + "k";
    return mount("velmor-test", path, "tmpfs", 0, options.constData()) == 0;
}

bool remount(const char* path, bool readOnly) {
    return mount(nullptr, path, nullptr, MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr) == 0;
}

// What the dialog saves for a new card after the user chose Low quality,
// 3 minutes, GPS on, Tokyo and the highest sensitivity.
const char savedFile[] =
    "# korvane configuration file\r\n\r\n"
    "version = 1.0.0 \r\n\r\n"
    "use event record = 1 \r\n\r\n"
    "use gsensor = 1 \r\n\r\n"
    "sensitivity = 5 \r\n\r\n"
    "use osd = 1 \r\n\r\n"
    "osd color = 0 \r\n\r\n"
    "use gps = 1 \r\n\r\n"
    "event beep = 0 \r\n\r\n"
    "format = 3 \r\n\r\n"
    "beep freq = 1000 \r\n\r\n"
    "beep ratio = 45 \r\n\r\n"
    "record time = 180 \r\n\r\n"
    "target dir = /mnt/sd/recording \r\n\r\n"
    "record type = 1 \r\n\r\n"
    "country code = 121 \r\n\r\n"
    "ch1 width = 1280 \r\n\r\n"
    "ch1 height = 720 \r\n\r\n"
    "ch1 bit rate = 2048 \r\n\r\n"
    "ch1 frame rate = 30 \r\n\r\n"
    "ch1 gop size = 30 \r\n\r\n"
    "ch1 qmax = 51 \r\n\r\n"
    "ch1 qmin = 0 \r\n\r\n"
    "ch1 audio enable = 1 \r\n\r\n"
    "ch1 use motion det = 1\r\n\r\n"
    "ch1 flip mirror = 0 \r\n\r\n"
    "ch2 width = 720 \r\n\r\n"
    "ch2 height = 480 \r\n\r\n"
    "ch2 bit rate = 512 \r\n\r\n"
    "ch2 frame rate = 30 \r\n\r\n"
    "ch2 gop size = 30 \r\n\r\n"
    "ch2 qmax = 51 \r\n\r\n"
    "ch2 qmin = 0 \r\n\r\n"
    "ch2 audio enable = 0 \r\n\r\n"
    "ch2 use motion det = 1\r\n\r\n"
    "set time = 0 \r\n\r\n"
    "year = 2015\r\n\r\n"
    "mon = 01\r\n\r\n"
    "mday = 01\r\n\r\n"
    "hour = 01\r\n\r\n"
    "min = 01\r\n\r\n"
    "sec = 01\r\n\r\n"
    "sched sun = 0,0,00_00,00_00,00_00,00_00,00_00,00_00\r\n\r\n"
    "sched mon = 0,0,00_00,00_00,00_00,00_00,00_00,00_00\r\n\r\n"
    "sched tue = 0,0,00_00,00_00,00_00,00_00,00_00,00_00\r\n\r\n"
    "sched wed = 0,0,00_00,00_00,00_00,00_00,00_00,00_00\r\n\r\n"
    "sched thu = 0,0,00_00,00_00,00_00,00_00,00_00,00_00\r\n\r\n"
    "sched fri = 0,0,00_00,00_00,00_00,00_00,00_00,00_00\r\n\r\n"
    "sched sat = 0,0,00_00,00_00,00_00,00_00,00_00,00_00\r\n\r\n"
    "dst = 0 \r\n\r\n"
    "dst from mon = 04\r\n\r\n"
    "dst from mday = 01\r\n\r\n"
    "dst from hour = 00\r\n\r\n"
    "dst from min = 00\r\n\r\n"
    "dst to mon = 11\r\n\r\n"
    "dst to mday = 01\r\n\r\n"
    "dst to hour = 00\r\n\r\n"
    "dst to min = 00\r\n\r\n";

const char cannotWrite[] =
    "Warning: This Setting Value cannot be written \n Check your SD Card, please";

class MountedCard : public ::testing::Test {
protected:
    void SetUp() override {
        if (!mountsAllowed) GTEST_SKIP() << "mounting file systems is not allowed here";
        ASSERT_TRUE(mountTmpfs(cardRoot, 256));
        window = std::make_unique<Velmor_MediaPlayer>(nullptr, Qt::WindowFlags(), 2);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    void TearDown() override {
        window.reset();
        if (mountsAllowed) {
            umount2(cardRoot, MNT_DETACH);
            umount2(fixedRoot, MNT_DETACH);
        }
    }

    // A new card: choosing its recording folder gives it the default file.
    void newCard() {
        QDir(cardRoot).mkpath("recording");
        window->openRecordingFolder(QString(cardRoot) + "/recording");
        ASSERT_TRUE(QFile::exists(QString(cardRoot) + "/conf/bbox.cfg"));
    }

    QStringList openDialog() {
        return messagesDuring(window.get(), [this] { window->ui.settingButton->click(); });
    }
    QStringList save() {
        return messagesDuring(window.get(), [this] { window->setupDlgUi->saveButton->click(); });
    }

    std::unique_ptr<Velmor_MediaPlayer> window;
};

TEST_F(MountedCard, OpenChangeSaveReadBack) {
    newCard();
    ASSERT_TRUE(openDialog().isEmpty());
    ASSERT_TRUE(window->setupDlg->isVisible());
    EXPECT_EQ(window->cameraConfig.cfgPath, QString("/media/card/conf/bbox.cfg"));

    Ui_setup_viewer_velmor2_dialog& form = *window->setupDlgUi;
    form.quality_comboBox_ch0->setCurrentIndex(2);
    form.recordtime_comboBox->setCurrentIndex(2);
    form.gps_comboBox->setCurrentIndex(0);
    form.city_comboBox->setCurrentIndex(120);
    form.sensitivity_comboBox->setCurrentIndex(4);
    EXPECT_EQ(save(), QStringList{"Warning: Save Complete!!!"});

    EXPECT_EQ(readFile("/media/card/conf/bbox.cfg").toStdString(), std::string(savedFile));
    EXPECT_EQ(QDir(cardRoot).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(QDir("/media/card/conf").entryList(QDir::Files | QDir::Hidden),
              QStringList{"bbox.cfg"});

    ASSERT_TRUE(openDialog().isEmpty());
    EXPECT_EQ(form.city_comboBox->currentText(), QString("(+09:00)Tokyo"));
    EXPECT_EQ(form.recordtime_comboBox->currentText(), QString("3 Min"));
}

// A write-protected card fails the write test: the file keeps its content.
TEST_F(MountedCard, WriteProtectedCard) {
    newCard();
    const QByteArray before = readFile("/media/card/conf/bbox.cfg");
    ASSERT_TRUE(remount(cardRoot, true));
    ASSERT_TRUE(openDialog().isEmpty());
    window->setupDlgUi->gps_comboBox->setCurrentIndex(0);
    EXPECT_EQ(save(), QStringList{cannotWrite});
    EXPECT_FALSE(window->setupDlg->isVisible());
    EXPECT_EQ(readFile("/media/card/conf/bbox.cfg"), before);
    ASSERT_TRUE(remount(cardRoot, false));
}

// A card too full for the new file keeps the old one whole.
TEST_F(MountedCard, FullCardKeepsTheOldFile) {
    newCard();
    const QByteArray before = readFile("/media/card/conf/bbox.cfg");
    ASSERT_TRUE(openDialog().isEmpty());
    window->cameraConfig.targetDir = QString(300 * 1024, 'd');
    EXPECT_EQ(save(), QStringList{cannotWrite});
    EXPECT_EQ(readFile("/media/card/conf/bbox.cfg"), before);
    EXPECT_EQ(QDir("/media/card/conf").entryList(QDir::Files | QDir::Hidden),
              QStringList{"bbox.cfg"});
    EXPECT_FALSE(QFile::exists("/media/card/temp.check"));
}

// Fills the card up to all but `freePages` of its pages (tmpfs hands out
// whole pages) with a file of its own.
void fillCard(int freePages) {
    struct statvfs card {};
    ASSERT_EQ(statvfs(cardRoot, &card), 0);
    const qint64 page = qint64(card.f_bsize);
    QFile filler(QString(cardRoot) + "/filler");
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray bytes(int(page), 'f');
    while (filler.write(bytes) == bytes.size()) {
    }
    ASSERT_TRUE(filler.resize((filler.size() / page - freePages) * page));
    ASSERT_EQ(statvfs(cardRoot, &card), 0);
    ASSERT_EQ(card.f_bavail, fsblkcnt_t(freePages));
}

// A card too full for what is saved keeps its file as it was and says so:
// nothing counts as written before it is on the card. With no room at all the
// card's write test fails; with room for the test but not for the file (two
// pages) the file's own write does.
TEST_F(MountedCard, FullCardKeepsItsFileAndSaysSo) {
    const struct {
        int freePages;
        const char* message;
    } cases[] = {
        {0, "Warning: This File cannot be written. \n check your SD Card, please"},
        {1, cannotWrite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.freePages);
        QFile::remove(QString(cardRoot) + "/filler");
        newCard();
        const QByteArray before = readFile("/media/card/conf/bbox.cfg");
        ASSERT_TRUE(openDialog().isEmpty());
        window->cameraConfig.targetDir = QString(5000, 'd');
        fillCard(c.freePages);

        EXPECT_EQ(save(), QStringList{c.message});
        EXPECT_EQ(readFile("/media/card/conf/bbox.cfg"), before);
        EXPECT_EQ(QDir("/media/card/conf").entryList(QDir::Files | QDir::Hidden),
                  QStringList{"bbox.cfg"});
        EXPECT_FALSE(QFile::exists("/media/card/temp.check"));
    }
}

// A full new card gets no configuration, not an empty one; once it has room,
// choosing its folder again gives it the defaults.
TEST_F(MountedCard, FullNewCardGetsTheDefaultsOnceItHasRoom) {
    QDir(cardRoot).mkpath("recording");
    fillCard(0);
    window->openRecordingFolder(QString(cardRoot) + "/recording");
    EXPECT_FALSE(QFileInfo::exists(QString(cardRoot) + "/conf"));

    QFile::remove(QString(cardRoot) + "/filler");
    window->openRecordingFolder(QString(cardRoot) + "/recording");
    const QByteArray defaults = readFile("/media/card/conf/bbox.cfg");
    EXPECT_TRUE(defaults.startsWith("# korvane configuration file\n\nversion = 1.0.0 \n"));
    EXPECT_TRUE(defaults.endsWith("dst to min = 00\n\n"));
}

// A configuration on a fixed disk is not the card's.
TEST_F(MountedCard, FixedDiskIsNoCard) {
    ASSERT_TRUE(mountTmpfs(fixedRoot, 256));
    QDir(fixedRoot).mkpath("conf");
    window->writeDefaultConfig(QString(fixedRoot) + "/conf/bbox.cfg");
    ASSERT_TRUE(QFile::exists(QString(fixedRoot) + "/conf/bbox.cfg"));
    QDir(cardRoot).mkpath("conf");

    const QStringList shown = openDialog();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.at(0).startsWith("Warning: Check your SD card,please."));
    EXPECT_FALSE(window->setupDlg->isVisible());
}

}  // namespace

// The mount namespace must be this process's before any thread starts; mounts
// made in it disappear with the process.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    mountsAllowed = enterPrivateMountNamespace() && QDir("/media").exists() &&
                    QDir("/mnt").exists() &&
                    mount("velmor-test", "/media", "tmpfs", 0, "size=64k") == 0 &&
                    mount("velmor-test", "/mnt", "tmpfs", 0, "size=64k") == 0;

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    // A home and a runtime folder (with the instance lock) of its own.
    usePrivateSession(home.path());
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
