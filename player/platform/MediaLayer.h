#pragma once

namespace platform {

// Sets what the window and sound layers ask of SDL for the whole process,
// once, before either starts: SDL's hints are read by its own threads (the
// sound thread) without a lock, so they are never changed once one runs.
void prepareMediaLayer();

// Ends what the window and sound layers share for the whole process (SDL and
// the D-Bus connection its start-up opens). Called once, at the very end,
// after every window and sound device is gone.
void endMediaLayer();

}  // namespace platform
