/*
 * Lists a folder by its raw byte names, marking which names survive decoding and re-encoding
 * unchanged; rawEntries stats every entry through links, and unnamedFolders keeps only the folders
 * whose names do not survive.
 */
#include "RawDirectory.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QFile>
#include <cstring>

namespace platform {

QList<RawEntry> rawEntries(const QByteArray& folder) {
    QList<RawEntry> entries;
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return entries;
    while (const dirent* item = ::readdir(dir)) {
        // Only the two dot entries are skipped; other hidden names are listed.
        if (!std::strcmp(item->d_name, ".") || !std::strcmp(item->d_name, "..")) continue;
        RawEntry entry;
        entry.name = QByteArray(item->d_name);
        entry.decodable = QFile::encodeName(QFile::decodeName(entry.name)) == entry.name;
        struct stat status {};
        // An entry that cannot be stat'ed, such as a broken link, is still listed, with no type or
        // size read.
        if (::fstatat(::dirfd(dir), item->d_name, &status, 0) == 0) {
            entry.folder = S_ISDIR(status.st_mode);
            entry.file = S_ISREG(status.st_mode);
            entry.size = entry.file ? qint64(status.st_size) : 0;
        }
        entries.append(entry);
    }
    ::closedir(dir);
    return entries;
}

QList<QByteArray> unnamedFolders(const QByteArray& folder) {
    QList<QByteArray> folders;
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return folders;
    while (const dirent* item = ::readdir(dir)) {
        if (item->d_name[0] == '.') continue;
        // DT_LNK and DT_UNKNOWN are stat'ed below, so links to folders and file systems without
        // d_type are not missed.
        if (item->d_type != DT_DIR && item->d_type != DT_LNK && item->d_type != DT_UNKNOWN)
            continue;
        const QByteArray name(item->d_name);
        if (QFile::encodeName(QFile::decodeName(name)) == name) continue;
        struct stat status {};
        if (::fstatat(::dirfd(dir), item->d_name, &status, 0) == 0 && S_ISDIR(status.st_mode))
            folders.append(name);
    }
    ::closedir(dir);
    return folders;
}

}  // namespace platform
