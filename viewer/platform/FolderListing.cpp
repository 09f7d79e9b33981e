#include "FolderListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace platform {

QVector<FolderFile> folderFiles(const QString& folder,
                                const std::function<bool(const QString& name)>& wanted) {
    QVector<FolderFile> files;
    const int folderFd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return files;
    DIR* dir = ::fdopendir(folderFd);
    if (!dir) {
        ::close(folderFd);
        return files;
    }
    while (const dirent* entry = ::readdir(dir)) {
        // Hidden names, "." and ".." among them, and folders are never files.
        if (entry->d_name[0] == '.' || entry->d_type == DT_DIR) continue;
        const QString name = QFile::decodeName(entry->d_name);
        if (!wanted(name)) continue;
        // Relative to the open folder: one lookup, and a link is followed.
        struct stat status {};
        if (::fstatat(folderFd, entry->d_name, &status, 0) != 0 || !S_ISREG(status.st_mode))
            continue;
        files.append({name, qint64(status.st_size)});
    }
    ::closedir(dir);
    return files;
}

}  // namespace platform
