#pragma once

#include <QByteArray>

class QFileDevice;

namespace platform {

// Writes the bytes to an open file and tells whether all of them are known to
// be in it: written without a buffer in between (a buffered write only fails
// when the buffer is flushed, after it was reported as done), synced to the
// disk (some file systems only find out there that the disk is full), and the
// file's size on disk equal to what was written. The file must be open for
// writing, unbuffered, and empty.
bool writeAllDurably(QFileDevice& file, const QByteArray& bytes);

}  // namespace platform
