#include "platform/PairBlock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <string>

#include "platform/NamedMutex.h"

namespace platform {
namespace {

static_assert(std::atomic<uint64_t>::is_always_lock_free &&
                  std::atomic<uint32_t>::is_always_lock_free &&
                  std::atomic<int32_t>::is_always_lock_free,
              "the pair's block is shared between processes through lock-free atomics only");

// The block mapped in this process, for the bus-error guard.
std::atomic<void*> mappedBlock{nullptr};
struct sigaction previousBusAction {};

// A block file cut short under a running engine would end it with a bus
// error at the next access: the pages are put back as private memory
// instead, and the engine goes on with a block of its own (playing alone).
void onBusError(int signal, siginfo_t* info, void* context) {
    auto* block = static_cast<char*>(mappedBlock.load());
    auto* at = static_cast<char*>(info->si_addr);
    if (block && at >= block && at < block + sizeof(PairShared) &&
        ::mmap(block, sizeof(PairShared), PROT_READ | PROT_WRITE,
               MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED)
        return;
    // Not ours: as the signal would have ended the process.
    ::sigaction(SIGBUS, &previousBusAction, nullptr);
    if (previousBusAction.sa_flags & SA_SIGINFO) {
        if (previousBusAction.sa_sigaction) previousBusAction.sa_sigaction(signal, info, context);
    } else if (previousBusAction.sa_handler != SIG_DFL && previousBusAction.sa_handler != SIG_IGN) {
        previousBusAction.sa_handler(signal);
    }
}

void guardAgainstShrinking() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &previousBusAction);
    });
}

}  // namespace

PairBlock::~PairBlock() {
    if (!shared_) return;
    int32_t self = static_cast<int32_t>(::getpid());
    mine().pid.compare_exchange_strong(self, 0);
    mappedBlock = nullptr;
    ::munmap(shared_, sizeof(PairShared));
}

bool PairBlock::open(uint32_t key, int slot) {
    if (shared_ || slot < 0 || slot > 1) return shared_ != nullptr;
    const std::string folder = NamedMutex::lockFolder();
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    const std::string path = folder + "/pair-" + std::to_string(key) + ".block";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    // Made whole (zeros: every slot empty) when new or cut short.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_size < static_cast<off_t>(sizeof(PairShared)) &&
         ::ftruncate(fd, sizeof(PairShared)) != 0)) {
        ::close(fd);
        return false;
    }
    void* mapped = ::mmap(nullptr, sizeof(PairShared), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (mapped == MAP_FAILED) return false;
    guardAgainstShrinking();
    mappedBlock = mapped;
    shared_ = static_cast<PairShared*>(mapped);
    slot_ = slot;
    PairSlot& own = mine();
    own.flags.store(0);
    own.reach.store(0);
    own.shown.store(0);
    own.anchor.store(0);
    own.anchorTick.store(0);
    own.next.store(0);
    own.aliveTick.store(0);
    own.pid.store(static_cast<int32_t>(::getpid()));
    return true;
}

bool PairBlock::processAlive(int32_t pid) {
    if (pid <= 0) return false;
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace platform
