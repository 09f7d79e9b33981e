#include "platform/ParentLife.h"

#include <sys/prctl.h>

#include <csignal>

namespace platform {

bool endWithParent() { return prctl(PR_SET_PDEATHSIG, SIGKILL) == 0; }

}  // namespace platform
