/*
 * Window-free playback rules as plain functions and two small counters. Frame indexes become
 * milliseconds and label text, and the report filter and drag counter keep per-object counts. The
 * size toggle returns one or two placements to apply in order. The rear recording is found by
 * matching the front file's time stamp against a folder listing, and the engine's command line and
 * display-copy paths are built from geometry, a window id and the temporary folder.
 */
#include "PlaybackRules.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/EngineLink.h"

namespace playback {

namespace {

constexpr int baseWidth = 1920;
constexpr int baseHeight = 1080;
constexpr int smallWidth = 1024;
constexpr int smallHeight = 576;
const char* const stampFormat = "yyyy_MM_dd_hh_mm_ss";

// Half the spare space, rounded; a size larger than the space gives 0 instead of a negative
// offset: available 1000 and size 1920 give qRound(-460.0), clamped to 0.
int centred(int available, int size) { return std::max(0, qRound((available - size) / 2.0)); }

}  // namespace

qint64 positionMs(qint64 frame) {
    // Frame 3 gives 3 * 33.33333 = 99.99999, truncated to 99.
    return static_cast<qint64>(std::trunc(static_cast<double>(frame) * frameDurationMs));
}

qint64 reportedPositionMs(qint64 frame, qint64 frameTotal, qint64 durationUs) {
    // durationUs is in microseconds, hence the division: 12 500 000 us shows as 12 500 ms.
    return frame == frameTotal ? durationUs / 1000 : positionMs(frame);
}

int fasterSpeed(int speed) {
    const auto level = std::find(speedLevels.begin(), speedLevels.end(), speed);
    // Speed 2 gives 4; 4 is the last level and stays 4; 0 (single step) is not found and stays 0.
    return level == speedLevels.end() || level + 1 == speedLevels.end() ? speed : *(level + 1);
}

int slowerSpeed(int speed) {
    const auto level = std::find(speedLevels.begin(), speedLevels.end(), speed);
    return level == speedLevels.end() || level == speedLevels.begin() ? speed : *(level - 1);
}

QString timeLabelText(qint64 ms) {
    // A stray negative report would wrap to the end of the day; show zero instead.
    const int clamped = static_cast<int>(std::clamp<qint64>(ms, 0, 24LL * 3600 * 1000 - 1));
    return QTime(0, 0).addMSecs(clamped).toString(Qt::ISODate);
}

void PositionReportFilter::reset() {
    expected = -1;
    drops = maxDrops;
}

void PositionReportFilter::expect(int ms) { expected = ms; }

bool PositionReportFilter::accept(qint64 ms) {
    // With expected 10 000, a report at 9 600 (400 away) is used and one at 9 400 (600 away) is
    // dropped while drops remain.
    if (drops > 0 && expected != -1 && std::llabs(ms - expected) >= 500) {
        --drops;
        return false;
    }
    // Once five reports in a row have been dropped, the next is used whatever its distance, and
    // this reset renews the count.
    reset();
    return true;
}

bool isInTitleArea(int x, int y, const QSize& windowSize) {
    // The band scales with the height using integer division: a 576-high window gets 576 * 90 /
    // 1080 = 48 pixels.
    return x > 0 && x < windowSize.width() && y > 0 && y < windowSize.height() * 90 / baseHeight;
}

bool DragMoveCounter::step() {
    // count runs 0, 1, 2: the first two calls return false, and the third returns true and starts
    // over.
    if (count == 2) {
        count = 0;
        return true;
    }
    ++count;
    return false;
}

std::vector<WindowPlacement> sizeTogglePlacements(int windowHeight, const QSize& workArea) {
    // Enlarging happens only at exactly 576 high; a window of any other height goes to the centred
    // small size.
    if (!sizeToggleEnlarges(windowHeight)) {
        return {{QRect(centred(workArea.width(), smallWidth),
                       centred(workArea.height(), smallHeight), smallWidth, smallHeight),
                 false}};
    }
    const int w = workArea.width();
    // Height follows width at 16:9: a 1366-wide work area gives 1366 * 1080 / 1920 = 768.
    const int h = w * baseHeight / baseWidth;
    const QSize large(w, h);
    // These three sizes are placed in one step at the top-left; any other gets two steps, and the
    // second fills the whole work area rather than the 16:9 size.
    if (large == QSize(1600, 900) || large == QSize(1280, 720) || large == QSize(1920, 1080))
        return {{QRect(QPoint(0, 0), large), false}};
    // Lay the widgets out at the base size first, then scale to the work area.
    return {{QRect(centred(workArea.width(), baseWidth), centred(workArea.height(), baseHeight),
                   baseWidth, baseHeight),
             true},
            {QRect(QPoint(0, 0), workArea), false}};
}

KeyAction keyAction(int key, Qt::KeyboardModifiers modifiers) {
    // Any modifier passes every key on, so Ctrl+Space does not toggle play.
    if (modifiers != Qt::NoModifier) return KeyAction::PassOn;
    if (key == Qt::Key_Space || key == Qt::Key_0) return KeyAction::TogglePlay;
    if (key == Qt::Key_Left || key == Qt::Key_Right) return KeyAction::Swallow;
    return KeyAction::PassOn;
}

QString recordingStamp(const QString& fileName) {
    // The prefix test looks anywhere in the name, not only at its start. With a prefix the stamp
    // lies between the first and the last "_"; without one it is everything before the last "_".
    if (fileName.contains("u_") || fileName.contains("e_") || fileName.contains("m_")) {
        const QString rest = fileName.mid(fileName.indexOf('_') + 1);
        return rest.left(rest.lastIndexOf('_'));
    }
    return fileName.left(fileName.lastIndexOf('_'));
}

QString rearRecordingIn(const QString& frontPath, const QStringList& folderEntries) {
    const int slash = frontPath.lastIndexOf('/');
    const QString folder = frontPath.left(slash);
    const QString stamp = recordingStamp(frontPath.mid(slash + 1));

    // The camera writes wall-clock stamps; counting in UTC keeps the one-second
    // neighbours exact across daylight-saving changes.
    if (stamp.size() != 19 || stamp.at(10) != '_') return QString();
    const QDate date = QDate::fromString(stamp.left(10), "yyyy_MM_dd");
    const QTime time = QTime::fromString(stamp.mid(11), "hh_mm_ss");
    if (!date.isValid() || !time.isValid()) return QString();
    const QDateTime t(date, time, Qt::UTC);
    // addSecs carries over minutes, hours and days, so a stamp at 23:59:59 also matches 00:00:00
    // of the next day.
    const QStringList stamps = {t.toString(stampFormat), t.addSecs(1).toString(stampFormat),
                                t.addSecs(-1).toString(stampFormat)};

    QStringList entries;
    for (const QString& entry : folderEntries) {
        if (std::any_of(stamps.begin(), stamps.end(),
                        [&](const QString& s) { return entry.contains(s); }))
            entries << entry;
    }
    // Sorting makes the result the last matching name in name order, whatever order the listing
    // came in.
    std::sort(entries.begin(), entries.end());

    QString rear;
    for (const QString& entry : entries) {
        // Telemetry and index files are skipped even when they carry "ch1". A "ch0" name is
        // skipped before the "ch1" test, so a name holding both never counts.
        if (entry.contains(".korv") || entry.contains(".avi_idx")) continue;
        if (entry.contains("ch0", Qt::CaseInsensitive)) continue;
        if (entry.contains("ch1", Qt::CaseInsensitive)) rear = QString("%1/%2").arg(folder, entry);
    }
    return rear;
}

QString findRearRecording(const QString& frontPath) {
    const QString folder = frontPath.left(frontPath.lastIndexOf('/'));
    return rearRecordingIn(frontPath, QDir(folder).entryList(QDir::Files, QDir::Name));
}

QString engineProgram() { return QCoreApplication::applicationDirPath() + "/KV_MediaPlayer"; }

QStringList engineArguments(const QRect& windowGeometry, const QRect& areaGeometry,
                            const QString& displayPath, qint64 windowId,
                            std::optional<int> volume) {
    // Window at (100, 50) and area at (10, 90) give -x 110 and -y 140.
    QStringList args = {"-seektime", "0",
                        "-x",        QString::number(windowGeometry.x() + areaGeometry.x()),
                        "-y",        QString::number(windowGeometry.y() + areaGeometry.y()),
                        "-width",    QString::number(areaGeometry.width()),
                        "-height",   QString::number(areaGeometry.height()),
                        "-filename", displayPath,
                        "-wid",      QString::number(windowId),
                        "-held",     "-awaitfile"};
    // Without a volume no -vol pair is added at all.
    if (volume) args << "-vol" << QString::number(*volume);
    return args;
}

DisplayPaths engineDisplayPaths(const QString& tempFolder) {
    const QString avi = QStringLiteral("avi");
    // Slot 0's AVI copy decides the extension for both slots; when it is absent both paths end in
    // mp4, whether or not those files exist.
    const QString ext = QFile::exists(engine::displayCopyPath(tempFolder, 0, avi)) ? avi : "mp4";
    return {engine::displayCopyPath(tempFolder, 0, ext),
            engine::displayCopyPath(tempFolder, 1, ext)};
}

DisplayPaths engineDisplayPathsFor(const QString& tempFolder, const QString& frontRecording) {
    // Only an "mp4" suffix, in any letter case, picks mp4; every other suffix, and a name without
    // one, picks avi.
    const bool mp4 = QFileInfo(frontRecording).suffix().compare("mp4", Qt::CaseInsensitive) == 0;
    const QString ext = QLatin1String(mp4 ? "mp4" : "avi");
    return {engine::displayCopyPath(tempFolder, 0, ext),
            engine::displayCopyPath(tempFolder, 1, ext)};
}

}  // namespace playback
