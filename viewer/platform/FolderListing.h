#pragma once

#include <QString>
#include <QVector>
#include <functional>

namespace platform {

struct FolderFile {
    QString name;  // bare file name
    qint64 size;   // bytes
    // The name reads as text: Qt can name the file, so it can be opened. A
    // name that does not is decoded as well as it goes, for the caller's rules.
    bool decodable = true;
};

// The files of a folder as a folder listing for files shows them: entries that
// are regular files or symbolic links to regular files, whose names do not
// start with "." (hidden). Only names that `wanted` accepts are looked at
// further, so the cost of reading a file's size is paid for those alone. A
// name of plain ASCII is judged by `wantedAscii` on its bytes when given (it
// must decide as `wanted` would), so that a name left out is never decoded.
// The files come in the order the folder gives them. A missing or unreadable
// folder gives none.
QVector<FolderFile> folderFiles(
    const QString& folder, const std::function<bool(const QString& name)>& wanted,
    const std::function<bool(const char* name, size_t length)>& wantedAscii = {});

}  // namespace platform
