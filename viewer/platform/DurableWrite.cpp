/*
 * Writes through an unbuffered file, forces the data to disk with fsync, then compares the file's
 * size with the byte count.
 */
#include "DurableWrite.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFileDevice>
#include <cerrno>

namespace platform {

bool writeAllDurably(QFileDevice& file, const QByteArray& bytes) {
    if (!file.isOpen() || !(file.openMode() & QIODevice::Unbuffered)) return false;
    if (file.write(bytes) != bytes.size() || file.error() != QFileDevice::NoError) return false;
    const int fd = file.handle();
    if (fd < 0) return false;
    int synced;
    do {
        synced = ::fsync(fd);
    } while (synced != 0 && errno == EINTR);
    if (synced != 0) return false;
    struct stat status {};
    // The size only equals the byte count when the file started empty.
    return ::fstat(fd, &status) == 0 && status.st_size == bytes.size();
}

}  // namespace platform
