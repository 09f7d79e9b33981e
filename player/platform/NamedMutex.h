#pragma once
#include <mutex>
#include <string>

namespace platform {

// A mutex known by name to every process of the user: it excludes the threads
// of this process and those of another engine process alike, and is released
// by the system when its holder dies (an in-process mutex plus flock on a
// per-name file in the user's runtime folder). Lock waits without a limit.
// Meets BasicLockable, so std::lock_guard works with it.
class NamedMutex {
public:
    explicit NamedMutex(const std::string& name);
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    void lock();
    void unlock();
    // Takes the mutex only when no thread or process holds it; true when taken.
    bool try_lock();

    const std::string& name() const { return name_; }

    // Folder that holds the lock files: $XDG_RUNTIME_DIR/velmor-locks, or a
    // private folder /tmp/velmor-locks-<uid> without a runtime folder.
    // $VELMOR_LOCK_DIR, when set, replaces both (tests isolate themselves so).
    static std::string lockFolder();

private:
    bool openLockFile();

    std::string name_;
    std::mutex local_;
    int fd_ = -1;
};

}  // namespace platform
