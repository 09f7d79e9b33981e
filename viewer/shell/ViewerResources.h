#pragma once

// Registers the compiled-in pictures of the viewer. The resources live in a
// static library, so they are registered explicitly; repeated calls are harmless.
void initViewerResources();
