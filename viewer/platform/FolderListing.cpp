#include "FolderListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {

QVector<FolderFile> folderFiles(
    const QString& folder, const std::function<bool(const QString& name)>& wanted,
    const std::function<bool(const char* name, size_t length)>& wantedAscii) {
    const int folderFd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return {};
    DIR* dir = ::fdopendir(folderFd);
    if (!dir) {
        ::close(folderFd);
        return {};
    }
    QVector<FolderFile> named;
    std::vector<QByteArray> rawNames;
    while (const dirent* entry = ::readdir(dir)) {
        // Hidden names, "." and ".." among them, and folders are never files.
        if (entry->d_name[0] == '.' || entry->d_type == DT_DIR) continue;
        const char* c = entry->d_name;
        while (*c && static_cast<unsigned char>(*c) < 0x80) ++c;
        const bool ascii = *c == 0;
        if (ascii && wantedAscii && !wantedAscii(entry->d_name, size_t(c - entry->d_name)))
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        if (!(ascii && wantedAscii) && !wanted(name)) continue;
        // Plain ASCII always reads as text; only other names are checked.
        const bool decodable = ascii || QFile::encodeName(name) == QByteArray(entry->d_name);
        named.append({name, -1, decodable});
        rawNames.emplace_back(entry->d_name);
    }

    // Sizes relative to the open folder: one lookup each, and a link is
    // followed. A large folder is looked up by a few threads at once, which
    // keeps several of a card's reads under way when it is not in the cache.
    const auto lookUp = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            struct stat status {};
            if (::fstatat(folderFd, rawNames[i].constData(), &status, 0) == 0 &&
                S_ISREG(status.st_mode))
                named[int(i)].size = qint64(status.st_size);
        }
    };
    const size_t count = rawNames.size();
    const size_t threads =
        count < 1024 ? 1 : std::min<size_t>(4, std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < threads; ++t) {
        const size_t from = count * t / threads, to = count * (t + 1) / threads;
        try {
            helpers.emplace_back(lookUp, from, to);
        } catch (const std::system_error&) {
            // No thread to be had: this part is looked up here.
            lookUp(from, to);
        }
    }
    lookUp(0, count / threads);
    for (std::thread& helper : helpers) helper.join();
    ::closedir(dir);

    QVector<FolderFile> files;
    files.reserve(named.size());
    for (const FolderFile& file : named)
        if (file.size >= 0) files.append(file);
    return files;
}

}  // namespace platform
