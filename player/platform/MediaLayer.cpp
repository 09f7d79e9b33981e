#include "platform/MediaLayer.h"

#include <SDL.h>

#include <mutex>

namespace platform {

void prepareMediaLayer() {
    static std::once_flag once;
    std::call_once(once, [] {
        // SIGTERM and SIGINT keep ending the process at once (the viewer ends
        // engines from outside) instead of becoming a quit event.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // The window's own framebuffer, not a GPU texture: the accelerated
        // path re-creates the X window (its id changes) and costs far more
        // memory.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    });
}

void endMediaLayer() { SDL_Quit(); }

}  // namespace platform
