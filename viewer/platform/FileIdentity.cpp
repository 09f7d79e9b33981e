/*
 * Compares paths by device and inode, links followed, false when either cannot be read; an open
 * file counts as removed at link count zero.
 */
#include "FileIdentity.h"

#include <sys/stat.h>

#include <QFile>

namespace platform {

bool isSameFile(const QString& first, const QString& second) {
    struct stat a {};
    struct stat b {};
    return ::stat(QFile::encodeName(first).constData(), &a) == 0 &&
           ::stat(QFile::encodeName(second).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

bool isRemoved(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && status.st_nlink == 0;
}

}  // namespace platform
