#include "CKV_MediaPlayerApp.h"

#include <cstdio>

extern "C" {
#include <libavutil/log.h>
}

#include "CMainFrame.h"
#include "EngineCommandLine.h"
#include "platform/MediaLayer.h"
#include "platform/ParentLife.h"

int CKV_MediaPlayerApp::Run(int argc, char** argv) {
    // Decoder chatter about damaged pictures is of no use to anyone here.
    av_log_set_level(AV_LOG_ERROR);
    const EngineCommandLine commandLine = EngineCommandLine::parse(argc, argv);
    // An engine started for a viewer's window ends with that viewer: a viewer
    // killed while the engine still opens its recording leaves no engine
    // behind on its command port. The owner window is watched as well (a
    // viewer that died before this line). An engine started alone is nobody's.
    if (commandLine.ownerGiven) {
        platform::endWithParent();
        // The request covers only a starter alive when it is made.
        if (!platform::starterAlive()) {
            std::fprintf(stderr,
                         "KV_MediaPlayer: the program that started it is gone, so it ends\n");
            return 1;
        }
    }
    int result = 0;
    {
        CMainFrame frame;
        if (frame.Create(commandLine))
            result = frame.Run();
        else
            result = 1;
    }
    platform::endMediaLayer();
    return result;
}
