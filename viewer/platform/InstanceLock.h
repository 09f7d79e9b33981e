#pragma once

#include <QString>

namespace platform {

// A per-user lock that one running viewer holds for its whole life: an
// exclusive flock on a file in the user's runtime folder. The system releases
// it when the holder ends, however it ends, so a crashed viewer never blocks
// the next start. Unlike a window title it does not change while the viewer
// runs.
class InstanceLock {
public:
    // The lock file: "velmor-viewer.lock" in $XDG_RUNTIME_DIR when that is a
    // folder of this user, else in the private folder /tmp/velmor-viewer-<uid>.
    static QString defaultPath();

    explicit InstanceLock(const QString& path = defaultPath());
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock without waiting. False when another process (or another
    // holder in this one) has it. When the file cannot be opened at all the
    // lock is taken as free: a viewer that cannot tell must still start.
    bool tryAcquire();
    void release();

private:
    QString path;
    int fd = -1;
};

}  // namespace platform
