/*
 * Turns the text of a mountinfo table into entries, finds the mount that holds a path, judges that
 * mount's device from a sysfs tree, and lists mount points in drive order. Each overload that
 * takes the table (and, for driveOf, the sysfs root) can be fed prepared data. The overloads that
 * take nothing or only a path read /proc/self/mountinfo (and /sys) and hand over to them. Those
 * return an empty result when the table cannot be opened.
 */
#include "RemovableDrive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <functional>

namespace platform {

namespace {

// mountinfo writes blanks, tabs, new lines and backslashes in paths as "\ooo".
QString decodeOctalEscapes(const QByteArray& field) {
    QByteArray bytes;
    bytes.reserve(field.size());
    for (int i = 0; i < field.size(); ++i) {
        const char c = field.at(i);
        // The bounds check makes sure the three digits after the backslash lie inside the field. A
        // backslash not followed by exactly three octal digits is kept as it is; for example
        // "my\040card" becomes "my card".
        if (c == '\\' && i + 3 < field.size()) {
            const QByteArray digits = field.mid(i + 1, 3);
            bool ok = digits.size() == 3;
            for (char d : digits) ok = ok && d >= '0' && d <= '7';
            if (ok) {
                bytes.append(char(digits.toInt(nullptr, 8)));
                i += 3;
                continue;
            }
        }
        bytes.append(c);
    }
    // The bytes are turned into text with the file-name encoding Qt uses for local paths.
    return QFile::decodeName(bytes);
}

bool mountContains(const QString& mountPoint, const QString& path) {
    // Without this case the root would need paths to start with "//" and would hold nothing.
    if (mountPoint == QLatin1String("/")) return path.startsWith(QLatin1Char('/'));
    // The added slash keeps "/media/sd" from holding "/media/sdcard/x".
    return path == mountPoint || path.startsWith(mountPoint + QLatin1Char('/'));
}

bool blockDeviceIsRemovable(const QString& majorMinor, const QString& sysRoot) {
    if (majorMinor.isEmpty()) return false;
    // The sysfs entry for major:minor is a link into the device tree. Resolving it gives the real
    // device folder, or an empty path when the entry is not there.
    const QString device =
        QFileInfo(sysRoot + QLatin1String("/dev/block/") + majorMinor).canonicalFilePath();
    if (device.isEmpty()) return false;

    // A partition's flags are those of the disk it belongs to.
    QString disk = device;
    // A partition folder holds a "partition" file and sits inside its disk's folder, so the parent
    // folder is taken.
    if (QFileInfo::exists(device + QLatin1String("/partition")))
        disk = QFileInfo(device).absolutePath();

    if (QFileInfo(disk).fileName().startsWith(QLatin1String("mmcblk"))) return true;

    QFile flag(disk + QLatin1String("/removable"));
    if (flag.open(QIODevice::ReadOnly) && flag.readAll().trimmed() == "1") return true;

    // Matched against the resolved device path, which names the chain of buses the device hangs
    // from.
    static const QRegularExpression usbBus(QStringLiteral("/usb\\d+/"));
    return usbBus.match(device).hasMatch();
}

}  // namespace

QList<MountInfoEntry> parseMountInfo(const QByteArray& text) {
    QList<MountInfoEntry> mounts;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // id, parent, major:minor, root, mount point, options, optional
        // fields..., "-", type, source, super options.
        const int separator = fields.indexOf("-", 6);
        // A line too short to hold the type and source after the separator is dropped, such as the
        // empty piece after the final new line.
        if (fields.size() < 6 || separator < 0 || separator + 2 >= fields.size()) continue;
        MountInfoEntry entry;
        entry.majorMinor = QString::fromLatin1(fields.at(2));
        entry.mountPoint = decodeOctalEscapes(fields.at(4));
        entry.fsType = QString::fromLatin1(fields.at(separator + 1));
        entry.source = decodeOctalEscapes(fields.at(separator + 2));
        mounts.append(entry);
    }
    return mounts;
}

DriveInfo driveOf(const QString& path, const QList<MountInfoEntry>& mounts,
                  const QString& sysRoot) {
    const MountInfoEntry* holder = nullptr;
    for (const MountInfoEntry& mount : mounts) {
        if (!mountContains(mount.mountPoint, path)) continue;
        // Every mount that contains the path is one of its ancestors, so the longest mount point
        // is the deepest. For "/media/u/SD/DCIM" with "/" and "/media/u/SD" mounted, the latter is
        // taken.
        if (!holder || mount.mountPoint.size() >= holder->mountPoint.size()) holder = &mount;
    }

    DriveInfo drive;
    if (!holder) return drive;
    drive.root = holder->mountPoint;
    drive.pathIsRoot = path == drive.root;
    drive.removable = blockDeviceIsRemovable(holder->majorMinor, sysRoot) ||
                      drive.root.startsWith(QLatin1String("/media/")) ||
                      drive.root.startsWith(QLatin1String("/run/media/"));
    return drive;
}

DriveInfo driveOf(const QString& path) {
    const QFileInfo info(path);
    QString resolved = info.canonicalFilePath();
    // A path that does not exist has no canonical form, so its absolute path, cleaned of "." and
    // "..", is used instead.
    if (resolved.isEmpty()) resolved = QDir::cleanPath(info.absoluteFilePath());

    QFile mountInfo(QStringLiteral("/proc/self/mountinfo"));
    if (!mountInfo.open(QIODevice::ReadOnly)) return DriveInfo();
    return driveOf(resolved, parseMountInfo(mountInfo.readAll()), QStringLiteral("/sys"));
}

QStringList mountPointsInDriveOrder(const QList<MountInfoEntry>& mounts) {
    QStringList points;
    for (const MountInfoEntry& mount : mounts) points.append(mount.mountPoint);
    points.removeDuplicates();
    // "/" is a prefix of every other mount point and so sorts before them; descending order puts
    // it last.
    std::sort(points.begin(), points.end(), std::greater<QString>());
    return points;
}

QStringList mountPointsInDriveOrder() {
    QFile mountInfo(QStringLiteral("/proc/self/mountinfo"));
    if (!mountInfo.open(QIODevice::ReadOnly)) return QStringList();
    return mountPointsInDriveOrder(parseMountInfo(mountInfo.readAll()));
}

}  // namespace platform
