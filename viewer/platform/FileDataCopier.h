#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace platform {

// Copies the data of one open file into another, step by step, from and at
// their current file positions: inside the kernel where both file systems
// allow it (as cp does), through a buffer of its own otherwise.
class FileDataCopier {
public:
    // Copies count bytes, fewer only at the end of the source. Returns the
    // bytes copied (0 at the end) or -1 on an error, which errno tells.
    qint64 copy(int from, int to, qint64 count);

private:
    qint64 copyThroughBuffer(int from, int to, qint64 count);

    bool inKernel = true;
    QByteArray buffer;
};

}  // namespace platform
