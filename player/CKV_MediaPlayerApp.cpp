#include "CKV_MediaPlayerApp.h"

extern "C" {
#include <libavutil/log.h>
}

#include "CMainFrame.h"
#include "EngineCommandLine.h"
#include "platform/MediaLayer.h"

int CKV_MediaPlayerApp::Run(int argc, char** argv) {
    // Decoder chatter about damaged pictures is of no use to anyone here.
    av_log_set_level(AV_LOG_ERROR);
    const EngineCommandLine commandLine = EngineCommandLine::parse(argc, argv);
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
