// Choice of the card's recording folder and its scan into the category lists.

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QVector>
#include <algorithm>
#include <cstring>
#include <numeric>

#include "IntroHint.h"
#include "Velmor_MediaPlayer.h"
#include "msg_popup.h"
#include "platform/FolderListing.h"
#include "platform/RawDirectory.h"

namespace {

// Files of exactly 1 MiB or less are left out: the camera leaves such stubs
// when a recording was cut short.
constexpr qint64 minimumRecordingSize = 1048576;

struct Recording {
    QString path;
    QString fileName;
    qint64 size;
};

// The front-camera recordings of one folder in name order: files (not hidden)
// named *.avi or *.mp4 in any case, whose full path holds "ch0" in any case and
// that are larger than 1 MiB. A missing or unreadable folder gives none. Those
// whose names are not valid text cannot be opened: they are left out, and
// counted in `unnamed` when given.
QVector<Recording> frontRecordings(const QString& folder, int* unnamed = nullptr) {
    // "ch0" never spans the "/" between the folder and the name.
    const bool frontFolder = folder.contains(QLatin1String("ch0"), Qt::CaseInsensitive);
    const auto wanted = [frontFolder](const QString& name) {
        return (name.endsWith(QLatin1String(".avi"), Qt::CaseInsensitive) ||
                name.endsWith(QLatin1String(".mp4"), Qt::CaseInsensitive)) &&
               (frontFolder || name.contains(QLatin1String("ch0"), Qt::CaseInsensitive));
    };
    // The same rule on the bytes of a plain ASCII name, which then needs no
    // decoding: most names on a card, half of them rear recordings.
    const auto wantedAscii = [frontFolder](const char* name, size_t length) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
        const auto endsWith = [&](const char* suffix) {
            const size_t n = std::strlen(suffix);
            if (length < n) return false;
            for (size_t i = 0; i < n; ++i)
                if (lower(name[length - n + i]) != suffix[i]) return false;
            return true;
        };
        if (!endsWith(".avi") && !endsWith(".mp4")) return false;
        if (frontFolder) return true;
        for (size_t i = 0; i + 3 <= length; ++i)
            if (lower(name[i]) == 'c' && lower(name[i + 1]) == 'h' && name[i + 2] == '0')
                return true;
        return false;
    };
    QVector<platform::FolderFile> files = platform::folderFiles(folder, wanted, wantedAscii);
    // Name order: code unit by code unit, with regard to case.
    std::sort(files.begin(), files.end(),
              [](const platform::FolderFile& a, const platform::FolderFile& b) {
                  return a.name < b.name;
              });

    QVector<Recording> recordings;
    recordings.reserve(files.size());
    const QString prefix = folder + QLatin1Char('/');
    for (const platform::FolderFile& file : files) {
        if (file.size <= minimumRecordingSize) continue;
        if (!file.decodable) {
            if (unnamed) ++*unnamed;
            continue;
        }
        recordings.append({prefix + file.name, file.name, file.size});
    }
    return recordings;
}

// The front recordings of a folder whose own name is not valid text: by the
// rule above, none of them can be named.
int recordingsOfUnnamedFolder(const QByteArray& folder) {
    int count = 0;
    for (const platform::RawEntry& entry : platform::rawEntries(folder)) {
        if (!entry.file || entry.name.startsWith('.')) continue;
        const QByteArray lower = entry.name.toLower();
        if (!lower.endsWith(".avi") && !lower.endsWith(".mp4")) continue;
        if (!(folder + '/' + entry.name).toLower().contains("ch0")) continue;
        if (entry.size > minimumRecordingSize) ++count;
    }
    return count;
}

}  // namespace

// What plays is paused while the user chooses and resumes afterwards, whatever
// the choice was.
void Velmor_MediaPlayer::openFile() {
    const bool paused = pauseIfPlaying();
    const QString path = QFileDialog::getExistingDirectory(
        this, tr("Select recording directory of SD Memory"), QStringLiteral("/"),
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (!path.isEmpty()) openRecordingFolder(path);
    if (paused) playPause();
}

void Velmor_MediaPlayer::openRecordingFolder(const QString& path) {
    try {
        const QString lastComponent = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        if (lastComponent.contains(QLatin1String("recording"), Qt::CaseInsensitive)) {
            prepareCard(path);
            clearPlaylists();
            const int unnamed = scanRecordingDirectory(path);
            recordingFolderOpen = true;
            showIntroHints();
            // A newly chosen folder is shown afresh, with nothing marked.
            tables.filled = false;
            setupTableColumns();
            if (unnamed > 0) {
                msg_popup popup(this);
                popup.showMessage(
                    msg_popup::WarningMessage,
                    tr("Recordings that cannot be opened: %1\nTheir file names are not valid text.")
                        .arg(unnamed));
            }
        } else if (lastComponent.isEmpty() || driveProbe(path).pathIsRoot) {
            // The card itself was chosen: it only gets its configuration.
            prepareCard(path);
        } else {
            msg_popup popup(this);
            popup.showMessage(msg_popup::WarningMessage,
                              tr("Only recording directory is available!!"));
        }
    } catch (...) {
        msg_popup popup(this);
        popup.showMessage(msg_popup::WarningMessage, tr("please check Directory"));
    }
}

// A memory card without a "conf" entry at its root gets the folder and the
// camera's default configuration file in it. Fixed disks are left alone. A
// card that cannot take the file (full, say) is left as it was, so that it
// gets the file once it can.
void Velmor_MediaPlayer::prepareCard(const QString& path) {
    const platform::DriveInfo drive = driveProbe(path);
    if (!drive.removable || drive.root.isEmpty()) return;

    const QDir root(drive.root);
    const QFileInfo conf(root.filePath(QStringLiteral("conf")));
    if (conf.exists() || conf.isSymLink()) return;

    const bool made = root.mkdir(QStringLiteral("conf"));
    if (!writeDefaultConfig(root.filePath(QStringLiteral("conf/bbox.cfg"))) && made)
        root.rmdir(QStringLiteral("conf"));
}

void Velmor_MediaPlayer::clearPlaylists() {
    playlistEntries.clear();
    for (QStringList& paths : categoryPaths) paths.clear();
    for (int& count : categoryCounts) count = 0;
}

// Lists, in this order: every recording (all, sorted by upper-case name), the
// sub-folders other than user, parking and event (always), then user and
// event. A recording in the folder itself or in parking is only in the all list.
int Velmor_MediaPlayer::scanRecordingDirectory(const QString& path) {
    const auto take = [this](int category, const Recording& recording) {
        categoryPaths[category - 1].append(recording.path);
        playlistEntries.append({category, recording.fileName, recording.size});
        ++categoryCounts[category - 1];
    };

    const QStringList folderNames = QDir(path).entryList(QDir::Dirs, QDir::Name);

    // Each folder is read once; the always list reuses what the all list read.
    QVector<QVector<Recording>> folderRecordings(folderNames.size());
    QVector<Recording> all;
    int unnamed = 0;
    for (int n = 0; n < folderNames.size(); ++n) {
        const QString& name = folderNames.at(n);
        if (name == QLatin1String(".")) continue;
        // ".." stands for the recording folder's own files.
        const QString folder =
            name == QLatin1String("..") ? path : QStringLiteral("%1/%2").arg(path, name);
        folderRecordings[n] = frontRecordings(folder, &unnamed);
        all += folderRecordings.at(n);
    }

    QVector<QString> upperNames(all.size());
    for (int i = 0; i < all.size(); ++i) upperNames[i] = all.at(i).fileName.toUpper();
    QVector<int> order(all.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&upperNames](int a, int b) { return upperNames.at(a) < upperNames.at(b); });
    for (int i : order) take(1, all.at(i));

    for (int n = 0; n < folderNames.size(); ++n) {
        const QString& name = folderNames.at(n);
        if (name == QLatin1String(".") || name == QLatin1String("..") ||
            name == QLatin1String("user") || name == QLatin1String("parking") ||
            name == QLatin1String("event"))
            continue;
        for (const Recording& recording : folderRecordings.at(n)) take(2, recording);
    }

    // Looked up by name, so a file system that ignores case finds "User" too;
    // a folder of exactly that name was read above already.
    const auto recordingsOf = [&](const QString& name) {
        const int n = folderNames.indexOf(name);
        return n >= 0 ? folderRecordings.at(n) : frontRecordings(path + QLatin1Char('/') + name);
    };
    for (const Recording& recording : recordingsOf(QStringLiteral("user"))) take(4, recording);
    for (const Recording& recording : recordingsOf(QStringLiteral("event"))) take(3, recording);

    // What the all list would hold but Qt cannot name, in folders it cannot name.
    const QByteArray root = QFile::encodeName(path);
    for (const QByteArray& folder : platform::unnamedFolders(root))
        unnamed += recordingsOfUnnamedFolder(root + '/' + folder);
    return unnamed;
}

void Velmor_MediaPlayer::showIntroHints() {
    for (QWidget* area : {ui.main_widget, ui.sub_widget}) {
        auto* hint = area->findChild<IntroHint*>(QString(), Qt::FindDirectChildrenOnly);
        if (!hint) continue;
        hint->setText(tr("Open a recording folder to play its videos"));
        hint->setVisible(!recordingFolderOpen);
    }
}
