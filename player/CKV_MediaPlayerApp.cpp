#include "CKV_MediaPlayerApp.h"

#include "CKV_MediaPlayerView.h"
#include "EngineCommandLine.h"

int CKV_MediaPlayerApp::Run(int argc, char** argv) {
    const EngineCommandLine commandLine = EngineCommandLine::parse(argc, argv);
    CKV_MediaPlayerView view;
    if (!view.OnCreate(commandLine)) return 1;
    view.Run();
    return 0;
}
