/*
 * Tests that mount-table text is parsed into entries, and that a path is matched to the mount
 * holding it and judged removable or not. FakeSysfs builds a throwaway folder tree in the shape of
 * sysfs: device folders carry "removable" and "partition" files, and dev/block holds links named
 * by major:minor that point back at them. parseMountInfo turns the sample table into entries.
 * driveOf then takes a path, those entries and the fake root, and returns the covering mount
 * point, the removable verdict and whether the path is that mount point itself. The last test uses
 * the one-argument overload on the running machine.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/RemovableDrive.h"

namespace {

// A machine with a system disk, an SD card in its slot, a USB stick, a card
// reader that reports removable media, a loop image mounted by udisks and a
// few traps: a nested mount, a name that only starts like another mount
// point, two mounts stacked on one place.
const char sampleMountInfo[] =
    "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw,errors=remount-ro\n"
    "30 22 8:2 / /home rw,relatime shared:2 - ext4 /dev/sda2 rw\n"
    "40 22 179:1 / /mnt/sd\\040card rw,nosuid,nodev shared:40 master:3 - vfat "
    "/dev/mmcblk0p1 rw,fmask=0022\n"
    "41 22 8:17 / /mnt/usb rw - exfat /dev/sdb1 rw\n"
    "42 22 8:32 / /mnt/reader rw - vfat /dev/sdc rw\n"
    "43 22 7:0 / /media/me/IMAGE ro - iso9660 /dev/loop0 ro\n"
    "44 22 0:50 / /run/media/me/NET rw - fuse.sshfs host:/x rw\n"
    "45 41 0:51 / /mnt/usb/inner rw - tmpfs tmpfs rw\n"
    "46 22 8:2 / /mnt/usbx rw - ext4 /dev/sda2 rw\n"
    "47 22 179:1 / /srv/stack rw - vfat /dev/mmcblk0p1 rw\n"
    "48 22 8:1 / /srv/stack rw - ext4 /dev/sda1 rw\n"
    "not a mount line\n";

// Gives driveOf a device tree whose removable flags and bus paths are fixed, so each verdict in
// the cases table follows from the sample mounts alone.
class FakeSysfs {
public:
    // Five disks: an ATA system disk with two partitions, an MMC card, a disk behind a USB host,
    // an ATA reader flagged removable, and a virtual loop device.
    FakeSysfs() {
        disk("devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda", "0",
             {{"sda1", "8:1"}, {"sda2", "8:2"}}, "");
        disk("devices/platform/soc/mmc_host/mmc0/mmc0:aaaa/block/mmcblk0", "0",
             {{"mmcblk0p1", "179:1"}}, "");
        disk(
            "devices/pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0/"
            "block/sdb",
            "0", {{"sdb1", "8:17"}}, "");
        disk("devices/pci0000:00/0000:00:17.0/ata2/host1/target1:0:0/1:0:0:0/block/sdc", "1", {},
             "8:32");
        disk("devices/virtual/block/loop0", "0", {}, "7:0");
    }
    QString root() const { return dir.path(); }

private:
    struct Partition {
        const char* name;
        const char* majorMinor;
    };

    // A disk with its "removable" flag; either its partitions or the disk
    // itself carry the file system.
    void disk(const QString& path, const char* removable, std::initializer_list<Partition> parts,
              const char* wholeDiskMajorMinor) {
        // Device paths are relative to the temporary root, so the same relative path serves both
        // the folder and the link target.
        const QString diskPath = dir.path() + "/" + path;
        QDir().mkpath(diskPath);
        write(diskPath + "/removable", removable);
        for (const Partition& part : parts) {
            QDir().mkpath(diskPath + "/" + part.name);
            write(diskPath + "/" + part.name + "/partition", "1");
            // From root/dev/block the target "../../" plus the device path resolves back under the
            // root. For example, 8:17 leads to the sdb1 folder below the USB host.
            link(path + "/" + part.name, part.majorMinor);
        }
        // An empty string means the file system sits only on partitions, so the whole disk gets no
        // link.
        if (*wholeDiskMajorMinor) link(path, wholeDiskMajorMinor);
    }
    void link(const QString& devicePath, const QString& majorMinor) {
        QDir().mkpath(dir.path() + "/dev/block");
        QFile::link("../../" + devicePath, dir.path() + "/dev/block/" + majorMinor);
    }
    // Each value ends in a newline, as sysfs attribute files do, so readers must trim it.
    static void write(const QString& path, const char* text) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text);
        file.write("\n");
    }

    // The tree is deleted with this object, so it lasts exactly as long as the FakeSysfs.
    QTemporaryDir dir;
};

TEST(RemovableDrive, ParsesMountInfoLines) {
    const QList<platform::MountInfoEntry> mounts = platform::parseMountInfo(sampleMountInfo);
    // Twelve lines, but the last is not a mount line and yields no entry.
    ASSERT_EQ(mounts.size(), 11);
    // Optional fields before the "-" separator, escaped blank in the path.
    EXPECT_EQ(mounts[2].majorMinor, QString("179:1"));
    EXPECT_EQ(mounts[2].mountPoint, QString("/mnt/sd card"));
    EXPECT_EQ(mounts[2].fsType, QString("vfat"));
    EXPECT_EQ(mounts[2].source, QString("/dev/mmcblk0p1"));
    // No optional fields at all.
    EXPECT_EQ(mounts[3].mountPoint, QString("/mnt/usb"));
    EXPECT_EQ(mounts[3].fsType, QString("exfat"));

    const QList<platform::MountInfoEntry> escaped =
        platform::parseMountInfo("1 0 8:1 / /a\\011b\\134c\\012d rw - ext4 /dev/x\\040y rw\n");
    ASSERT_EQ(escaped.size(), 1);
    EXPECT_EQ(escaped[0].mountPoint, QString("/a\tb\\c\nd"));
    EXPECT_EQ(escaped[0].source, QString("/dev/x y"));
}

TEST(RemovableDrive, FindsTheMountAndJudgesItsDevice) {
    const FakeSysfs sys;
    const QList<platform::MountInfoEntry> mounts = platform::parseMountInfo(sampleMountInfo);
    const struct {
        const char* path;
        const char* root;
        bool removable;
        bool isRoot;
    } cases[] = {
        {"/home/me/recording", "/home", false, false},
        {"/mnt/sd card/recording", "/mnt/sd card", true, false},  // SD slot, flag 0
        {"/mnt/sd card", "/mnt/sd card", true, true},
        {"/mnt/usb/recording", "/mnt/usb", true, false},  // USB bus, flag 0
        {"/mnt/usb/inner/recording", "/mnt/usb/inner", false, false},
        {"/mnt/usbx/recording", "/mnt/usbx", false, false},
        {"/mnt/reader/recording", "/mnt/reader", true, false},  // flag 1
        {"/media/me/IMAGE/recording", "/media/me/IMAGE", true, false},
        {"/run/media/me/NET", "/run/media/me/NET", true, true},
        {"/srv/stack/recording", "/srv/stack", false, false},  // the later mount wins
        {"/", "/", false, true},
        {"/recording", "/", false, false},
    };
    for (const auto& c : cases) {
        // Passing the fake root makes every device lookup read the FakeSysfs tree instead of the
        // machine's.
        const platform::DriveInfo drive = platform::driveOf(c.path, mounts, sys.root());
        EXPECT_EQ(drive.root, QString(c.root)) << c.path;
        EXPECT_EQ(drive.removable, c.removable) << c.path;
        EXPECT_EQ(drive.pathIsRoot, c.isRoot) << c.path;
    }

    // A relative path matches no mount, so the result stays empty and not removable.
    const platform::DriveInfo none = platform::driveOf("relative/path", mounts, sys.root());
    EXPECT_TRUE(none.root.isEmpty());
    EXPECT_FALSE(none.removable);
}

TEST(RemovableDrive, LiveSystemHasARootForEveryFolder) {
    QTemporaryDir dir;
    const platform::DriveInfo drive = platform::driveOf(dir.path());
    ASSERT_FALSE(drive.root.isEmpty());
    // The found root must be a prefix of the folder's canonical path.
    EXPECT_TRUE(QDir(dir.path()).canonicalPath().startsWith(drive.root));
    EXPECT_TRUE(platform::driveOf("/").pathIsRoot);
}

}  // namespace
