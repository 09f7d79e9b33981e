#include "platform/MediaLayer.h"

#include <SDL.h>

namespace platform {

void endMediaLayer() { SDL_Quit(); }

}  // namespace platform
