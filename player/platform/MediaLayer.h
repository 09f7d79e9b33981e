#pragma once

namespace platform {

// Ends what the window and sound layers share for the whole process (SDL and
// the D-Bus connection its start-up opens). Called once, at the very end,
// after every window and sound device is gone.
void endMediaLayer();

}  // namespace platform
