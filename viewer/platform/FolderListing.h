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
// further, so the cost of reading a file's size is paid for those alone. The
// files come in the order the folder gives them. A missing or unreadable
// folder gives none.
QVector<FolderFile> folderFiles(const QString& folder,
                                const std::function<bool(const QString& name)>& wanted);

}  // namespace platform
