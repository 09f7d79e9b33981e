#pragma once
#include <pthread.h>

#include <atomic>
#include <mutex>
#include <string>

namespace platform {

// A mutex known by name to every process of the user: it excludes the threads
// of this process and those of another engine process alike, and is released
// when its holder dies. It is a process-shared robust mutex in a shared memory
// segment named by a small file per name in the user's runtime folder, so
// taking it uncontended costs no system call; a file cut short or damaged
// under a running engine does not touch the segment it uses. Lock waits without a limit. Meets
// BasicLockable, so std::lock_guard works with it.
//
// A shared mutex that refuses to be taken (left unrecoverable by a process
// that died holding it and did not mend it, or damaged) is said once on
// stderr; from then on the name excludes only the threads of this process,
// so the engine still keeps its own threads apart.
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
    // The process's own side of a name, shared by every object of the name in it.
    struct Local {
        std::mutex mutex;
        std::atomic<bool> sharedRefused{false};
    };
    static Local& localFor(const std::string& name);
    bool useLocal() const {
        return !shared_ || local_.sharedRefused.load(std::memory_order_acquire);
    }
    void sharedRefused(int error);

    std::string name_;
    // Without the shared file (a folder that cannot be made), or once the
    // shared mutex refused to be taken, the name only excludes the threads of
    // this process.
    Local& local_;
    pthread_mutex_t* shared_ = nullptr;
    int fd_ = -1;
    void* syncKey_ = nullptr;  // for ThreadSanitizer: one per name in the process
};

}  // namespace platform
