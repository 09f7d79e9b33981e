#include "platform/NamedMutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

// GCC and Clang tell a ThreadSanitizer build in different ways.
#if defined(__SANITIZE_THREAD__)
#define NAMED_MUTEX_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define NAMED_MUTEX_TSAN 1
#endif
#endif
#ifdef NAMED_MUTEX_TSAN
#include <sanitizer/tsan_interface.h>
#endif

namespace platform {
namespace {

// ThreadSanitizer knows a mutex by its address, and two objects of one name
// in a process map its file at two addresses: they are told to be one lock
// by acquiring and releasing one key per name. Nothing without the sanitizer.
void* syncKeyFor([[maybe_unused]] const std::string& name) {
#ifdef NAMED_MUTEX_TSAN
    static std::mutex lock;
    static std::map<std::string, char> keys;
    std::lock_guard<std::mutex> guard(lock);
    return &keys[name];
#else
    return nullptr;
#endif
}

void acquired([[maybe_unused]] void* key) {
#ifdef NAMED_MUTEX_TSAN
    __tsan_acquire(key);
#endif
}

void releasing([[maybe_unused]] void* key) {
#ifdef NAMED_MUTEX_TSAN
    __tsan_release(key);
#endif
}

bool isSet(const char* value) { return value != nullptr && *value != '\0'; }

// Creates the folder (mode 0700) if needed and makes sure it is a real folder
// of ours that nobody else can write into, so no other user can plant or hold
// our lock files.
bool preparePrivateFolder(const std::string& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    if ((st.st_mode & 0077) != 0 && ::chmod(folder.c_str(), 0700) != 0) return false;
    return true;
}

// Lock file names come from fixed mutex names; keep them inside the folder.
std::string fileNameFor(const std::string& name) {
    std::string file = name.empty() ? std::string("unnamed") : name;
    for (char& c : file) {
        if (c == '/' || c == '\0') c = '_';
    }
    if (file[0] == '.') file.insert(file.begin(), '_');
    return file + ".lock";
}

int flockRetrying(int fd, int operation) {
    int rc;
    do {
        rc = ::flock(fd, operation);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

// Takes over a mutex whose holder died while holding it.
int recovered(pthread_mutex_t* mutex, int rc) {
    if (rc == EOWNERDEAD) {
        pthread_mutex_consistent(mutex);
        return 0;
    }
    return rc;
}

}  // namespace

NamedMutex::Local& NamedMutex::localFor(const std::string& name) {
    static std::mutex lock;
    static std::map<std::string, Local> locals;
    std::lock_guard<std::mutex> guard(lock);
    return locals[name];
}

std::string NamedMutex::lockFolder() {
    const char* own = std::getenv("VELMOR_LOCK_DIR");
    if (isSet(own)) return own;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (isSet(runtime)) return std::string(runtime) + "/velmor-locks";
    return "/tmp/velmor-locks-" + std::to_string(::geteuid());
}

NamedMutex::NamedMutex(const std::string& name)
    : name_(name), local_(localFor(name)), syncKey_(syncKeyFor(name)) {
    static std::atomic<bool> warned{false};
    if (!openShared() && !warned.exchange(true)) {
        std::fprintf(stderr, "KV_MediaPlayer: no lock file for \"%s\" in %s\n", name_.c_str(),
                     lockFolder().c_str());
    }
}

NamedMutex::~NamedMutex() {
    if (shared_) ::shmdt(shared_);
    if (fd_ >= 0) ::close(fd_);  // also gives up this process's share in it
}

// The file of a name holds which shared memory segment has the mutex, not
// the mutex itself: a file mapped into memory ends its user with SIGBUS once
// it is shrunk under it, a segment cannot be shrunk. Every process that uses
// it keeps a shared flock on the file while it lives; the process that finds
// no other one there makes a new segment, so a mutex left behind by processes
// that are all gone (even in a state no one can recover, after a crash of the
// machine) is never used, and a file that is not whole (cut short, or naming
// no segment of ours) is written anew the same way, while the processes
// already in keep the segment they hold. The making and the joining happen
// one process at a time, under a lock on a file of the folder.
namespace {

struct SegmentName {
    char magic[8];
    int id;
};
constexpr char kMagic[8] = {'v', 'e', 'l', 'm', 'o', 'r', 'm', 'x'};

// The segment a whole file names, attached; nullptr for any other file.
void* attachNamed(int fd) {
    SegmentName named{};
    if (::pread(fd, &named, sizeof named, 0) != static_cast<ssize_t>(sizeof named) ||
        std::memcmp(named.magic, kMagic, sizeof kMagic) != 0)
        return nullptr;
    struct shmid_ds info {};
    if (::shmctl(named.id, IPC_STAT, &info) != 0 || info.shm_perm.uid != ::geteuid() ||
        info.shm_segsz < sizeof(pthread_mutex_t))
        return nullptr;
    void* at = ::shmat(named.id, nullptr, 0);
    return at == reinterpret_cast<void*>(-1) ? nullptr : at;
}

// A new segment with a fresh mutex, named in the file; nullptr on failure.
void* makeNamed(int fd) {
    // Marked for removal at once: it lives while a process has it attached
    // (Linux lets a marked segment be attached by its id), and goes with the
    // last of them.
    const int id = ::shmget(IPC_PRIVATE, sizeof(pthread_mutex_t), IPC_CREAT | 0600);
    if (id < 0) return nullptr;
    void* at = ::shmat(id, nullptr, 0);
    ::shmctl(id, IPC_RMID, nullptr);
    if (at == reinterpret_cast<void*>(-1)) return nullptr;
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
    pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
    bool ok = pthread_mutex_init(static_cast<pthread_mutex_t*>(at), &attr) == 0;
    pthread_mutexattr_destroy(&attr);
    SegmentName named{};
    std::memcpy(named.magic, kMagic, sizeof kMagic);
    named.id = id;
    ok = ok && ::ftruncate(fd, 0) == 0 &&
         ::pwrite(fd, &named, sizeof named, 0) == static_cast<ssize_t>(sizeof named);
    if (!ok) {
        ::shmdt(at);
        return nullptr;
    }
    return at;
}

}  // namespace

bool NamedMutex::openShared() {
    const std::string folder = lockFolder();
    if (!preparePrivateFolder(folder)) return false;
    const std::string path = folder + "/" + fileNameFor(name_);
    // O_CLOEXEC: a child started by exec must not inherit the open file, nor
    // with it a share in the mutex (an attached segment is let go by exec).
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    const int guard =
        ::open((folder + "/.joining").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (guard < 0 || flockRetrying(guard, LOCK_EX) != 0) {
        if (guard >= 0) ::close(guard);
        ::close(fd);
        return false;
    }
    const bool alone = flockRetrying(fd, LOCK_EX | LOCK_NB) == 0;
    void* segment = alone ? nullptr : attachNamed(fd);
    if (segment == nullptr) segment = makeNamed(fd);
    // Under the folder's lock nobody else holds this file exclusively, so the
    // shared lock is granted at once (and replaces the exclusive one).
    bool ok = segment != nullptr && flockRetrying(fd, LOCK_SH) == 0;
    flockRetrying(guard, LOCK_UN);
    ::close(guard);
    if (!ok) {
        if (segment != nullptr) ::shmdt(segment);
        ::close(fd);
        return false;
    }
    fd_ = fd;
    shared_ = static_cast<pthread_mutex_t*>(segment);
    return true;
}

// A shared mutex that refuses to be taken is held by nobody and stays so (an
// unrecoverable one refuses everyone): the name goes over to the process's
// own mutex for good, which no thread holds in its place yet.
void NamedMutex::sharedRefused(int error) {
    if (local_.sharedRefused.exchange(true, std::memory_order_acq_rel)) return;
    std::fprintf(stderr,
                 "KV_MediaPlayer: the lock \"%s\" cannot be taken (%s); from now on it keeps "
                 "only this process's threads apart\n",
                 name_.c_str(), std::strerror(error));
}

void NamedMutex::lock() {
    if (!useLocal()) {
        int rc;
        do {
            rc = recovered(shared_, pthread_mutex_lock(shared_));
        } while (rc == EAGAIN || rc == EINTR);
        if (rc == 0) {
            acquired(syncKey_);
            return;
        }
        sharedRefused(rc);
    }
    local_.mutex.lock();
}

bool NamedMutex::try_lock() {
    if (!useLocal()) {
        const int rc = recovered(shared_, pthread_mutex_trylock(shared_));
        if (rc == 0) {
            acquired(syncKey_);
            return true;
        }
        if (rc == EBUSY || rc == EAGAIN) return false;
        sharedRefused(rc);
    }
    return local_.mutex.try_lock();
}

void NamedMutex::unlock() {
    if (useLocal()) {
        local_.mutex.unlock();
        return;
    }
    releasing(syncKey_);
    pthread_mutex_unlock(shared_);
}

}  // namespace platform
