#pragma once
#include "CKV_MediaPlayerView.h"
#include "EngineCommandLine.h"

// The program's main frame: never shown, it holds the view that owns the player
// window, and the program ends when it closes (at the end of the recording or
// when the player window is closed).
class CMainFrame {
public:
    bool Create(const EngineCommandLine& commandLine) { return view_.OnCreate(commandLine); }
    // Runs until the frame closes; returns the program's exit code.
    int Run() { return view_.Run(); }

private:
    CKV_MediaPlayerView view_;
};
