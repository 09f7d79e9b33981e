#pragma once
#include <memory>

#include "EngineCommandLine.h"

class KV_Dialog;

// Creates the one player window, owned by the window given with "-wid", and
// deletes it at the end.
class CKV_MediaPlayerView {
public:
    CKV_MediaPlayerView();
    ~CKV_MediaPlayerView();

    // Builds the player for the command line; false when the recording could
    // not be opened or no window can be made.
    bool OnCreate(const EngineCommandLine& commandLine);
    // Runs the player until the recording ends or its window is closed, or
    // until it is found out of the viewer's reach. The program's exit code:
    // 0, kExitCommandPortHeld when another user holds the command port, or 1
    // when the owner window was destroyed.
    int Run();
    static constexpr int kExitCommandPortHeld = 3;

    KV_Dialog* dialog() const { return dialog_.get(); }

private:
    void sayOwnerGone() const;

    std::unique_ptr<KV_Dialog> dialog_;
    unsigned long owner_ = 0;
};
