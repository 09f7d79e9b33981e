#pragma once

#include <QByteArray>
#include <QList>

namespace platform {

// One entry of a folder as the file system names it: in bytes, which need not
// be valid text. Qt's own folder listings leave out every name that is not
// (it could not open such a file by its name either).
struct RawEntry {
    QByteArray name;
    bool decodable = true;  // the name reads as text, so Qt can name the entry
    bool folder = false;    // a folder, or a link to one
    bool file = false;      // a regular file, or a link to one
    qint64 size = 0;        // of a file
};

// The entries of a folder, "." and ".." left out; none when it cannot be read.
QList<RawEntry> rawEntries(const QByteArray& folder);

// The sub-folders (or links to folders) of a folder whose names are not valid
// text and not hidden; only those names are looked at further, so a large
// folder costs one pass over its names.
QList<QByteArray> unnamedFolders(const QByteArray& folder);

}  // namespace platform
