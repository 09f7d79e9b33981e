#include "platform/NamedMutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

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

}  // namespace

std::string NamedMutex::lockFolder() {
    const char* own = std::getenv("VELMOR_LOCK_DIR");
    if (isSet(own)) return own;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (isSet(runtime)) return std::string(runtime) + "/velmor-locks";
    return "/tmp/velmor-locks-" + std::to_string(::geteuid());
}

NamedMutex::NamedMutex(const std::string& name) : name_(name) { openLockFile(); }

NamedMutex::~NamedMutex() {
    if (fd_ >= 0) ::close(fd_);
}

bool NamedMutex::openLockFile() {
    if (fd_ >= 0) return true;
    const std::string folder = lockFolder();
    if (!preparePrivateFolder(folder)) return false;
    const std::string path = folder + "/" + fileNameFor(name_);
    // O_CLOEXEC: a child started by exec must not inherit the open file, or the
    // lock would outlive the death of the process that holds it.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    return fd_ >= 0;
}

void NamedMutex::lock() {
    local_.lock();
    // The file may have been impossible to open at construction (the folder was
    // made later, say); without it the mutex only excludes this process.
    if (!openLockFile()) {
        static std::atomic<bool> warned{false};
        if (!warned.exchange(true)) {
            std::fprintf(stderr, "KV_MediaPlayer: no lock file for \"%s\" in %s\n", name_.c_str(),
                         lockFolder().c_str());
        }
        return;
    }
    flockRetrying(fd_, LOCK_EX);
}

bool NamedMutex::try_lock() {
    if (!local_.try_lock()) return false;
    if (openLockFile() && flockRetrying(fd_, LOCK_EX | LOCK_NB) != 0) {
        local_.unlock();
        return false;
    }
    return true;
}

void NamedMutex::unlock() {
    if (fd_ >= 0) flockRetrying(fd_, LOCK_UN);
    local_.unlock();
}

}  // namespace platform
