#pragma once

// The engine program: one recording, one window, until the recording ends or
// the window is closed.
class CKV_MediaPlayerApp {
public:
    int Run(int argc, char** argv);
};
