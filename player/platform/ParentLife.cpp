#include "platform/ParentLife.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace platform {
namespace {

// Read before any other initialisation of the program, as early as this
// process can: a parent that dies later is told apart by getppid() changing
// to whoever takes the orphan in.
const pid_t parentAtStart = ::getppid();

pid_t starter() {
    const char* given = std::getenv("VELMOR_STARTER_PID");
    if (given != nullptr && *given != '\0') {
        char* end = nullptr;
        const long pid = std::strtol(given, &end, 10);
        if (end != nullptr && *end == '\0' && pid > 0) return static_cast<pid_t>(pid);
    }
    return parentAtStart;
}

}  // namespace

bool endWithParent() { return prctl(PR_SET_PDEATHSIG, SIGKILL) == 0; }

bool starterAlive() { return ::getppid() == starter(); }

}  // namespace platform
