#include "platform/FileWait.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>

#include "platform/Tick.h"

namespace platform {

bool waitForFile(const std::string& path, int timeoutMs) {
    if (::access(path.c_str(), F_OK) == 0) return true;
    const size_t slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string(".") : path.substr(0, std::max<size_t>(slash, 1));
    // Without a watch the name is looked for every few milliseconds.
    int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch >= 0 && ::inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_MOVED_TO) < 0) {
        ::close(watch);
        watch = -1;
    }
    constexpr int kLookMs = 5;
    const uint32_t began = tickCount();
    bool found = false;
    for (;;) {
        // Looked for after the watch is set, so a name that appears between
        // the two is not missed.
        if (::access(path.c_str(), F_OK) == 0) {
            found = true;
            break;
        }
        const int left = timeoutMs - static_cast<int>(tickCount() - began);
        if (left <= 0) break;
        if (watch < 0) {
            sleepMs(std::min(left, kLookMs));
            continue;
        }
        pollfd events{watch, POLLIN, 0};
        if (::poll(&events, 1, left) > 0) {
            char drained[4096];
            while (::read(watch, drained, sizeof drained) > 0) {
            }
        }
    }
    if (watch >= 0) ::close(watch);
    return found;
}

}  // namespace platform
