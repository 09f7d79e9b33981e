#pragma once

namespace platform {

// Has the system end this process (as by kill) once the program that started
// it ends (strictly: the thread that started it), even while this one is busy
// or has no window yet. False where that cannot be asked for.
bool endWithParent();

// Whether the program that started this process is still its parent. Asked
// after endWithParent(): a starter killed before that request leaves nobody
// whose end could end this process, so the caller ends itself. The starter is
// the process named by $VELMOR_STARTER_PID (set by the viewer before the
// engine exists, so that a kill in the engine's first milliseconds is seen
// too), else the parent this process had when it began.
bool starterAlive();

}  // namespace platform
