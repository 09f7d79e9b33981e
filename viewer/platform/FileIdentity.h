#pragma once

#include <QString>

namespace platform {

// True when both paths name one existing file: the same device and inode, so
// also when one path reaches it through a symbolic or hard link.
bool isSameFile(const QString& first, const QString& second);

// True when the open file no longer has a name in any folder: it, or the
// folder it was in, has been removed while it was open.
bool isRemoved(int fd);

}  // namespace platform
