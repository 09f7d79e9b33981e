#pragma once

namespace platform {

// Has the system end this process (as by kill) once the program that started
// it ends (strictly: the thread that started it), even while this one is busy
// or has no window yet. False where that cannot be asked for.
bool endWithParent();

}  // namespace platform
