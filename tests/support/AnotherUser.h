#pragma once

// Tests that hold ports or send datagrams as another local user (nobody,
// 65534) need the right to become that user: root, and in a user namespace
// only where the namespace maps that user too (unshare -r maps root alone).

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace another_user {

constexpr uid_t id = 65534;

// Switches the calling (forked) process to the other user.
inline bool become() { return setgid(id) == 0 && setuid(id) == 0; }

// Whether a child of this process can become the other user.
inline bool available() {
    if (geteuid() != 0) return false;
    const pid_t child = fork();
    if (child == 0) _exit(become() ? 0 : 1);
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

}  // namespace another_user
