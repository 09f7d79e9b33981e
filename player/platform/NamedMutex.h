#pragma once
#include <pthread.h>

#include <mutex>
#include <string>

namespace platform {

// A mutex known by name to every process of the user: it excludes the threads
// of this process and those of another engine process alike, and is released
// when its holder dies. It is a process-shared robust mutex in a small shared
// file per name in the user's runtime folder, so taking it uncontended costs
// no system call. Lock waits without a limit. Meets BasicLockable, so
// std::lock_guard works with it.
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
    bool openShared();

    std::string name_;
    // Without the shared file (a folder that cannot be made) the mutex only
    // excludes this process.
    std::mutex local_;
    pthread_mutex_t* shared_ = nullptr;
    int fd_ = -1;
    void* syncKey_ = nullptr;  // for ThreadSanitizer: one per name in the process
};

}  // namespace platform
