#pragma once

#include <QString>

namespace platform {

// Whether a top-level window with exactly this title exists on the display,
// mapped or not (the test that keeps the viewer to a single instance).
// On X11 (the xcb platform) the titles of the root window's children and of
// their children are searched, so windows reparented by a window manager are
// found too. On any other platform no window is found.
bool topLevelWindowExists(const QString& title);

}  // namespace platform
