/*
 * Copies with copy_file_range until the kernel refuses this pair of files, then switches for good
 * to read and write through a buffer that is kept between calls.
 */
#include "FileDataCopier.h"

#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

// Errors that only say the kernel cannot copy between these two files.
bool kernelCannotCopy(int error) {
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP ||
           error == EBADF;
}

}  // namespace

qint64 FileDataCopier::copy(int from, int to, qint64 count) {
    qint64 done = 0;
    while (inKernel && done < count) {
        const ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, size_t(count - done), 0);
        if (n > 0) {
            done += n;
        } else if (n == 0) {
            return done;
        } else if (errno == EINTR) {
            continue;
        } else if (kernelCannotCopy(errno)) {
            // Once refused, every later copy on this object skips the kernel and goes straight to
            // the buffer.
            inKernel = false;
        } else {
            return -1;
        }
    }
    if (done < count) {
        const qint64 rest = copyThroughBuffer(from, to, count - done);
        if (rest < 0) return -1;
        done += rest;
    }
    return done;
}

qint64 FileDataCopier::copyThroughBuffer(int from, int to, qint64 count) {
    // The buffer only grows, to the largest count asked for, and is reused.
    if (buffer.size() < count) buffer.resize(int(count));
    qint64 got = 0;
    while (got < count) {
        const ssize_t n = ::read(from, buffer.data() + got, size_t(count - got));
        // End of the source: what was read so far is still written.
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        got += n;
    }
    for (qint64 written = 0; written < got;) {
        const ssize_t n = ::write(to, buffer.constData() + written, size_t(got - written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return -1;
        written += n;
    }
    return got;
}

}  // namespace platform
