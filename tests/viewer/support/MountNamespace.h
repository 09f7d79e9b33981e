#pragma once

// Tests that mount small file systems do it in a mount namespace of their
// own, so that nobody else sees the mounts and they end with the test. Call
// before any thread starts: a process with threads cannot leave its mount
// namespace. False where the system does not allow it (the tests then skip).

#include <sched.h>
#include <sys/mount.h>

inline bool enterPrivateMountNamespace() {
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}
