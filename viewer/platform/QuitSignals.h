#pragma once

class QObject;

namespace platform {

// Makes SIGTERM, SIGHUP and SIGINT (a desktop's logout, a closed terminal,
// Ctrl+C) end the program as the close button of its windows does: every
// window is closed and the event loop ends, so the main window's clean-up
// (engines ended, display copies removed) runs as the program returns. The
// signals are taken in through a socket pair and handled in the event loop of
// `context`'s thread; false when they cannot be caught.
bool closeWindowsOnQuitSignals(QObject* context);

}  // namespace platform
