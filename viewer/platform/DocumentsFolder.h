#pragma once

#include <QString>

namespace platform {

// The user's documents folder (the localised XDG documents directory), created
// when it does not exist yet. Empty when it cannot be resolved or created.
QString documentsFolder();

}  // namespace platform
