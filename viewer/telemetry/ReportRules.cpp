#include "ReportRules.h"

#include <QFileInfo>
#include <QStringList>

#include "platform/EngineCommands.h"

namespace report {
namespace {

// The engine's limits on a capture: the path buffer holds 127 characters, the
// command buffer 511 bytes.
constexpr int maxPathCharacters = 127;
constexpr int maxCommandBytes = 511;

// A frame's time at 30 frames a second, as both programs count it: this
// value, not 1000 / 30, so that 30 frames truncate to 999 ms, not 1000.
constexpr double msPerFrame = 33.33333;

// Date and time of six decimal fields from `first` on; invalid when missing.
QDateTime dateTimeOfFields(const QStringList& fields, int first) {
    if (fields.size() < first + 6) return {};
    int v[6];
    for (int n = 0; n < 6; ++n) v[n] = fields.at(first + n).toInt();
    const QDate date(v[0], v[1], v[2]);
    const QTime time(v[3], v[4], v[5]);
    if (!date.isValid() || !time.isValid()) return {};
    // Wall-clock arithmetic, as the camera stamps its files: no time-zone
    // shift and no gap at a change to summer time.
    return QDateTime(date, time, Qt::UTC);
}

}  // namespace

QDateTime pictureDateTime(const QString& recordingName, int frameIndex) {
    const bool prefixed = recordingName.contains(QLatin1String("e_")) ||
                          recordingName.contains(QLatin1String("u_")) ||
                          recordingName.contains(QLatin1String("m_"));
    const QDateTime start =
        dateTimeOfFields(recordingName.split(QLatin1Char('_')), prefixed ? 1 : 0);
    if (!start.isValid()) return {};
    return start.addMSecs(qint64(frameIndex * msPerFrame));
}

QString pictureName(const QString& recordingName, int frameIndex) {
    const QDateTime at = pictureDateTime(recordingName, frameIndex);
    if (!at.isValid()) return QFileInfo(recordingName).completeBaseName() + QLatin1String(".jpeg");
    const QDate d = at.date();
    const QTime t = at.time();
    return QStringLiteral("%1_%2_%3_%4_%5_%6_%7.jpeg")
        .arg(d.year())
        .arg(d.month())
        .arg(d.day())
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second())
        .arg(t.msec() / 100);
}

QString channelPicturePath(const QString& path, int channel) {
    const QString tag = channel == 0 ? QStringLiteral("_ch0") : QStringLiteral("_ch1");
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot > slash) {
        static const QStringList pictureExtensions = {QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                                      QStringLiteral("png"), QStringLiteral("bmp")};
        if (pictureExtensions.contains(path.mid(dot + 1).toLower()))
            return path.left(dot) + tag + path.mid(dot);
    }
    return path + tag + QLatin1String(".jpeg");
}

PathProblem capturePathProblem(const QString& channelPath) {
    if (!channelPath.startsWith(QLatin1Char('/')) || channelPath.contains(QLatin1Char('"')) ||
        channelPath.contains(QChar(0)))
        return PathProblem::Unusable;
    if (channelPath.toUcs4().size() > maxPathCharacters ||
        engine::capture(channelPath).toUtf8().size() > maxCommandBytes)
        return PathProblem::TooLong;
    return PathProblem::None;
}

QString fileNameOf(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

namespace {

QString withFileName(const QString& path, const QString& name) {
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1) + name;
}

// The path with the last `from` of its file name replaced by `to`.
QString replaceLast(const QString& path, QLatin1String from, QLatin1String to) {
    QString name = fileNameOf(path);
    const int at = name.lastIndexOf(from);
    if (at >= 0) name.replace(at, from.size(), to);
    return withFileName(path, name);
}

}  // namespace

QString reportPagePath(const QString& frontPicturePath) {
    return replaceLast(frontPicturePath, QLatin1String("jpeg"), QLatin1String("html"));
}

QString rearPicturePath(const QString& frontPicturePath) {
    // The channel tag is the last one; a recording name may hold another.
    const QString name = fileNameOf(frontPicturePath);
    if (name.lastIndexOf(QLatin1String("CH0")) > name.lastIndexOf(QLatin1String("ch0")))
        return replaceLast(frontPicturePath, QLatin1String("CH0"), QLatin1String("CH1"));
    return replaceLast(frontPicturePath, QLatin1String("ch0"), QLatin1String("ch1"));
}

QString accidentDateFromFileName(const QString& path) {
    if (path.isEmpty()) return {};
    const QDateTime at = dateTimeOfFields(fileNameOf(path).split(QLatin1Char('_')), 0);
    return at.isValid() ? at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

QString reportFontFamily(const QString& language) {
    if (language == QLatin1String("ja")) return QStringLiteral("Meiryo UI");
    if (language == QLatin1String("ko") || language == QLatin1String("en"))
        return QString::fromUtf8("굴림");
    return QStringLiteral("Arial");
}

}  // namespace report
