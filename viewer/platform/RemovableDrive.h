#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// One line of /proc/self/mountinfo, with the octal escapes of its paths
// decoded.
struct MountInfoEntry {
    QString majorMinor;  // "179:1"
    QString mountPoint;
    QString fsType;
    QString source;
};

// The file system that holds a path: its mount point (the "drive root") and
// whether its device is a removable one (a memory card or a USB drive).
struct DriveInfo {
    QString root;
    bool removable = false;
    bool pathIsRoot = false;  // the path asked about is the mount point itself
};

// Parses the text of a mountinfo file; lines it cannot read are skipped.
QList<MountInfoEntry> parseMountInfo(const QByteArray& text);

// The drive that holds the absolute path, judged from the given mount table
// and a sysfs tree rooted at sysRoot (normally "/sys"). The mount is the one
// with the longest mount point that contains the path (the later one when
// two are mounted at the same place). Its device is removable when
//  - its disk is an SD card slot (mmcblk*), whose own "removable" flag is 0;
//  - its disk's "removable" flag is 1;
//  - the device hangs off a USB bus;
//  - or it is mounted under /media or /run/media, where udisks mounts the
//    drives that users plug in.
// The root is empty when no mount contains the path.
DriveInfo driveOf(const QString& path, const QList<MountInfoEntry>& mounts, const QString& sysRoot);

// driveOf on the running system for an existing path; symbolic links in it
// are resolved first, so the drive is the one that really holds the folder.
DriveInfo driveOf(const QString& path);

// The mount points of a mount table, each once, in the order that stands for
// the drive letters searched "from Z down to B": descending code-unit order
// of the path. The root file system "/" (the system drive) therefore comes
// last, and with two cards the one whose path sorts higher is found first
// ("/media/user/USB" before "/media/user/SD").
QStringList mountPointsInDriveOrder(const QList<MountInfoEntry>& mounts);

// The same for the running system (/proc/self/mountinfo).
QStringList mountPointsInDriveOrder();

}  // namespace platform
