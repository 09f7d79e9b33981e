/*
 * Chooses a lock file in a folder that only this user owns and can write, then holds an exclusive
 * flock on its open descriptor, so closing that descriptor releases it. With no usable folder, or
 * a file that cannot be opened, tryAcquire still returns true and the viewer starts unlocked.
 */
#include "InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDebug>
#include <QFile>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// A folder of this user's own that nobody else may write in.
bool isPrivateFolder(const QByteArray& path) {
    struct stat info {};
    // lstat, so a symbolic link in place of the folder is refused.
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

QString InstanceLock::defaultPath() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isPrivateFolder(runtime))
        return QString::fromLocal8Bit(runtime) + QStringLiteral("/velmor-viewer.lock");
    const QByteArray fallback = "/tmp/velmor-viewer-" + QByteArray::number(::geteuid());
    ::mkdir(fallback.constData(), 0700);
    if (!isPrivateFolder(fallback)) return QString();
    return QString::fromLocal8Bit(fallback) + QStringLiteral("/viewer.lock");
}

InstanceLock::InstanceLock(const QString& lockPath) : path(lockPath) {}

InstanceLock::~InstanceLock() { release(); }

bool InstanceLock::tryAcquire() {
    // Already held: a second call keeps the same descriptor.
    if (fd >= 0) return true;
    if (path.isEmpty()) {
        qWarning("Velmor Player: no private runtime folder for the instance lock");
        return true;
    }
    // O_CLOEXEC: the engines started by the viewer must not inherit the lock,
    // or it would outlive the viewer.
    const int file = ::open(QFile::encodeName(path).constData(),
                            O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0) {
        qWarning("Velmor Player: cannot open %s: %s", qPrintable(path), strerror(errno));
        return true;
    }
    int rc;
    do {
        // LOCK_NB: a lock held elsewhere fails at once instead of waiting.
        rc = ::flock(file, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        ::close(file);
        return false;
    }
    fd = file;
    return true;
}

void InstanceLock::release() {
    if (fd < 0) return;
    ::close(fd);
    fd = -1;
}

}  // namespace platform
