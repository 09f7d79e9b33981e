/*
 * Checks the camera's default configuration. writeDefaultConfig must write defaultFile byte for
 * byte and also reset the window's cameraConfig record, including values that are not written.
 * setDefaultConfig must clear cfgPath, set the defaults of the first two channel slots and leave
 * slots 2 and 3 as they were. A path whose folder is missing must leave both the disk and the
 * record unchanged.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "shell/Velmor_MediaPlayer.h"

namespace {

// The whole default file: LF line ends, an empty line after every line, 55 key
// lines, "usegsensor" without its blank, no beep lines, the rear channel's own
// audio value.
const char defaultFile[] =
    "# korvane configuration file\n\n"
    "version = 1.0.0 \n\n"
    "use event record = 1 \n\n"
    "usegsensor = 1 \n\n"
    "sensitivity = 3 \n\n"
    "use osd = 1 \n\n"
    "osd color = 0 \n\n"
    "use gps = 0 \n\n"
    "event beep = 0 \n\n"
    "format = 3 \n\n"
    "record time = 120 \n\n"
    "target dir = /mnt/sd/recording \n\n"
    "record type = 1 \n\n"
    "country code = 117 \n\n"
    "ch1 width = 1280 \n\n"
    "ch1 height = 720 \n\n"
    "ch1 bit rate = 8192 \n\n"
    "ch1 frame rate = 30 \n\n"
    "ch1 gop size = 30 \n\n"
    "ch1 qmax = 51 \n\n"
    "ch1 qmin = 0 \n\n"
    "ch1 audio enable = 1 \n\n"
    "ch1 use motion det = 1\n\n"
    "ch1 flip mirror = 0 \n\n"
    "ch2 width = 720 \n\n"
    "ch2 height = 480 \n\n"
    "ch2 bit rate = 1024 \n\n"
    "ch2 frame rate = 30 \n\n"
    "ch2 gop size = 30 \n\n"
    "ch2 qmax = 51 \n\n"
    "ch2 qmin = 0 \n\n"
    "ch2 audio enable = 0 \n\n"
    "ch2 use motion det = 1\n\n"
    "set time = 0 \n\n"
    "year = 2015\n\n"
    "mon = 01\n\n"
    "mday = 01\n\n"
    "hour = 01\n\n"
    "min = 01\n\n"
    "sec = 01\n\n"
    "sched sun = 0,0,00_00,00_00,00_00,00_00,00_00,00_00\n\n"
    "sched mon = 0,0,00_00,00_00,00_00,00_00,00_00,00_00\n\n"
    "sched tue = 0,0,00_00,00_00,00_00,00_00,00_00,00_00\n\n"
    "sched wed = 0,0,00_00,00_00,00_00,00_00,00_00,00_00\n\n"
    "sched thu = 0,0,00_00,00_00,00_00,00_00,00_00,00_00\n\n"
    "sched fri = 0,0,00_00,00_00,00_00,00_00,00_00,00_00\n\n"
    "sched sat = 0,0,00_00,00_00,00_00,00_00,00_00,00_00\n\n"
    "dst = 0 \n\n"
    "dst from mon = 04\n\n"
    "dst from mday = 01\n\n"
    "dst from hour = 00\n\n"
    "dst from min = 00\n\n"
    "dst to mon = 11\n\n"
    "dst to mday = 01\n\n"
    "dst to hour = 00\n\n"
    "dst to min = 00\n\n";

class DefaultConfig : public ::testing::Test {
protected:
    DefaultConfig() { window.setAttribute(Qt::WA_DeleteOnClose, false); }
    Velmor_MediaPlayer window{nullptr, Qt::WindowFlags(), 2};
    QTemporaryDir dir;
};

TEST_F(DefaultConfig, WritesTheCameraDefaultsByteForByte) {
    // Values from an earlier card are replaced by the defaults.
    window.cameraConfig.width[0] = "1920";
    window.cameraConfig.audioEnable[1] = "1";
    window.cameraConfig.flipMirror = 1;
    window.cameraConfig.schedDays[6].hourMinute[11] = "59";

    const QString path = dir.path() + "/bbox.cfg";
    window.writeDefaultConfig(path);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.toStdString(), std::string(defaultFile));
    // Every key line holds exactly one " = " and no other line does, so this counts the key lines.
    EXPECT_EQ(bytes.count(" = "), 55);
    EXPECT_FALSE(bytes.contains('\r'));
    EXPECT_FALSE(bytes.contains("beep freq"));
    EXPECT_FALSE(bytes.contains("beep ratio"));
    // Nothing is left beside the file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"bbox.cfg"});

    EXPECT_EQ(window.cameraConfig.width[0], QString("1280"));
    EXPECT_EQ(window.cameraConfig.flipMirror, 0);
    // The beep values are set in the record even though the file has no beep lines.
    EXPECT_EQ(window.cameraConfig.beepFreq, QString("1000"));
    EXPECT_EQ(window.cameraConfig.beepRatio, QString("45"));
}

TEST_F(DefaultConfig, DefaultsLeaveTheUnusedChannelSlotsAlone) {
    window.cameraConfig.cfgPath = "/media/card/conf/bbox.cfg";
    window.cameraConfig.width[2] = "kept";
    window.cameraConfig.audioEnable[3] = "kept";
    window.setDefaultConfig();
    const CameraConfig& c = window.cameraConfig;
    EXPECT_EQ(c.cfgPath, QString());
    EXPECT_EQ(c.width[2], QString("kept"));
    EXPECT_EQ(c.audioEnable[3], QString("kept"));
    EXPECT_EQ(c.targetDir, QString("/mnt/sd/recording"));
    EXPECT_EQ(c.bitRate[1], QString("1024"));
    EXPECT_EQ(c.schedValue1[0], QString("0"));
    // Schedule fields of every day are reset, here checked on day 3.
    EXPECT_EQ(c.schedDays[3].value2, QString("0"));
    EXPECT_EQ(c.schedDays[3].hourMinute[7], QString("00"));
}

// A card that cannot take the file keeps nothing and the record is untouched.
TEST_F(DefaultConfig, UnwritablePlaceWritesNothing) {
    window.cameraConfig.version = "9.9";
    // The folder does not exist and is not created.
    window.writeDefaultConfig(dir.path() + "/missing/bbox.cfg");
    EXPECT_FALSE(QFile::exists(dir.path() + "/missing"));
    // The earlier version value stays, so the record is reset only when the write succeeds.
    EXPECT_EQ(window.cameraConfig.version, QString("9.9"));
}

}  // namespace
