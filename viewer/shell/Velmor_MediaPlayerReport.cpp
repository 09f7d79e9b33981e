// Snapshot and accident report: both engines capture the picture they show;
// the front engine's capture report then either confirms the snapshot or
// has the report page written beside the two pictures and shown in a report
// window.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "Velmor_MediaPlayer.h"
#include "ViewerTimings.h"
#include "msg_popup.h"
#include "platform/DocumentsFolder.h"
#include "platform/EngineCommands.h"
#include "platform/EngineLink.h"
#include "platform/EngineTick.h"
#include "platform/ViewerLogging.h"
#include "telemetry/ReportPage.h"
#include "telemetry/ReportRules.h"
#include "telemetry/gps_view.h"
#include "telemetry/gsensor_view.h"
#include "telemetry/report_viewer.h"

namespace {

bool showsPicture(FFMPEG_STATE state) {
    return state == FFMPEG_PAUSED_STATE || state == FFMPEG_PLAYING_STATE ||
           state == FFMPEG_ONESHOT_STATE;
}

QDateTime lastWrite(const QString& path) {
    const QFileInfo info(path);
    return info.exists() ? info.lastModified() : QDateTime();
}

}  // namespace

void Velmor_MediaPlayer::initReport() {
    connect(ui.jpeg_pushButton, &QPushButton::clicked, this, &Velmor_MediaPlayer::jpegInvert);
    connect(ui.reportButton, &QPushButton::clicked, this, &Velmor_MediaPlayer::printReport);
}

// The entry of the recording in play: the currentIndex-th of its category.
QString Velmor_MediaPlayer::currentRecordingName() const {
    int row = 0;
    for (const PlaylistEntry& entry : playlistEntries) {
        if (entry.category != currentCategory + 1) continue;
        if (row++ == currentIndex) return entry.fileName;
    }
    return {};
}

// Both channel files must be paths the engines take; otherwise the user is
// told and nothing is sent.
bool Velmor_MediaPlayer::channelPicturesUsable(const QString& front, const QString& rear) {
    report::PathProblem problem = report::capturePathProblem(front);
    if (problem == report::PathProblem::None) problem = report::capturePathProblem(rear);
    if (problem == report::PathProblem::None) return true;
    msg_popup popup(this);
    popup.showMessage(msg_popup::WarningMessage, problem == report::PathProblem::TooLong
                                                     ? tr("The file name is too long.")
                                                     : tr("This File cannot be written."));
    return false;
}

// The engines replace whatever has the name of their file: the user is asked
// first, in one question about the files that would be replaced.
bool Velmor_MediaPlayer::replaceAllowed(const QStringList& paths) {
    QStringList existing;
    for (const QString& path : paths) {
        const QFileInfo file(path);
        if (file.exists() || file.isSymLink()) existing << file.fileName();
    }
    if (existing.isEmpty()) return true;
    const QString question =
        existing.size() == 1
            ? tr("%1 already exists.\nDo you want to replace it?").arg(existing.at(0))
            : tr("%1 and %2 already exist.\nDo you want to replace them?")
                  .arg(existing.at(0), existing.at(1));
    return QMessageBox::question(this, tr("Save File"), question,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

// The engine reports a capture whether or not its file could be written; the
// file counts only when it is there and was written after the request. It is
// given a moment to appear.
bool Velmor_MediaPlayer::waitForCapture(const QString& path, const QDateTime& previousWrite) {
    auto written = [&] {
        const QDateTime now = lastWrite(path);
        return now.isValid() && (!previousWrite.isValid() || now != previousWrite);
    };
    for (int n = 0; n < timing::captureChecks && !written(); ++n)
        waitWithEvents(timing::captureCheckMs);
    return written();
}

void Velmor_MediaPlayer::jpegInvert() {
    if (endOfList) {
        qCDebug(velmorReportLog, "jpegInvert : AutoforwardStop");
        return;
    }
    if (!showsPicture(playerState)) return;
    const bool paused = pauseIfPlaying();

    const QString name = report::pictureName(currentRecordingName(), currentFrameIndex);
    QString path;
    {
        // The dialog watches the folder it shows; it is gone before the
        // engines write their pictures there.
        QFileDialog dialog(this, tr("Save File"), name, tr("Images (*.jpg)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The name chosen is not the name written (see below): the dialog's
        // own question would be about the wrong file.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (dialog.exec() == QDialog::Accepted) path = dialog.selectedFiles().value(0);
    }

    if (!path.isEmpty()) {
        const QString front = report::channelPicturePath(path, 0);
        const QString rear = report::channelPicturePath(path, 1);
        QStringList written;
        if (!channelFile[0].isEmpty()) written << front;
        if (!channelFile[1].isEmpty()) written << rear;
        if (channelPicturesUsable(front, rear) && replaceAllowed(written)) {
            snapshot.imagePath = front;
            snapshot.previousWrite = lastWrite(front);
            snapshotPending = true;
            captureChannels(front, rear);
        }
    }
    if (paused) playPause();
}

void Velmor_MediaPlayer::printReport() {
    if (endOfList || !showsPicture(playerState)) return;
    // The playback stays paused while the user looks at the report.
    pauseIfPlaying();

    const QString name = report::pictureName(currentRecordingName(), currentFrameIndex);
    const QString documents = platform::documentsFolder();
    if (documents.isEmpty()) return;
    const QString folder = engine::tempFolderIn(documents);
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    qCDebug(velmorReportLog) << path;

    const QString front = report::channelPicturePath(path, 0);
    const QString rear = report::channelPicturePath(path, 1);
    if (!channelPicturesUsable(front, rear)) return;
    // A report of the same moment made before would pass for this one's
    // pictures; the working folder is the viewer's own.
    for (const QString& stale : {front, rear, report::reportPagePath(front)}) QFile::remove(stale);

    captureChannels(front, rear);
    reportPending = true;
    reportImagePath = front;
    reportData = collectReportData();
}

// One moment for both: each engine saves its picture of it. The rear engine
// is asked first: the front engine's report completes the snapshot or the
// report, and the rear picture is then the more likely to be there already.
void Velmor_MediaPlayer::captureChannels(const QString& front, const QString& rear) {
    const QByteArray moment = QByteArray::number(platform::engineTickCount());
    if (!channelFile[1].isEmpty()) sendToRearPlayer(engine::capture(rear), moment);
    if (!channelFile[0].isEmpty()) sendToFrontPlayer(engine::capture(front), moment);
}

void Velmor_MediaPlayer::captureCompleted() {
    if (snapshotPending) {
        snapshotPending = false;
        const bool saved = waitForCapture(snapshot.imagePath, snapshot.previousWrite);
        msg_popup popup(this);
        if (saved)
            popup.showMessage(msg_popup::InformationMessage, tr("Save Complete!!!"));
        else
            popup.showMessage(msg_popup::WarningMessage, tr("This File cannot be written."));
        return;
    }
    if (!reportPending) return;
    reportPending = false;
    // A new report may be asked for while this one waits for its pictures.
    const QString imagePath = reportImagePath;
    const QStringList data = reportData;
    if (!isReportDataValid(data)) return;
    if (!waitForCapture(imagePath, QDateTime())) {
        qCDebug(velmorReportLog, " Report Generate error, the captured image is missing!!!");
        msg_popup popup(this);
        popup.showMessage(msg_popup::WarningMessage, tr("This File cannot be written."));
        return;
    }
    if (!writeReportHtml(imagePath, data)) {
        qCDebug(velmorReportLog, " Report Generate error!!!");
        return;
    }
    openReportViewer(imagePath);
}

QStringList Velmor_MediaPlayer::collectReportData() {
    // The current second's values of the two panels, "," separated.
    const QString gsensorText = gsensorView ? gsensorView->currentGSensorText() : QString();
    const QString gpsText = gpsView ? gpsView->currentGpsText() : QString();

    QStringList data;
    auto append = [&data](const QString& text, const QString(&labels)[3]) {
        const QStringList fields = text.split(QLatin1Char(','));
        for (int n = 0; n < 3; ++n)
            data << labels[n] << (fields.size() == 3 ? fields.at(n) : QString());
    };
    append(gsensorText, {tr("X axis"), tr("Y axis"), tr("Z axis")});
    append(gpsText, {tr("Latitude"), tr("Longitude"), tr("Speed")});
    return data;
}

QString Velmor_MediaPlayer::accidentDateFromFileName(QString path) {
    return report::accidentDateFromFileName(path);
}

bool Velmor_MediaPlayer::isReportDataValid(QStringList) { return true; }

bool Velmor_MediaPlayer::writeReportHtml(QString imagePath, QStringList data) {
    if (imagePath.isEmpty() || !imagePath.contains(QLatin1String("jpeg")) || data.size() != 12)
        return false;
    const QString pagePath = report::reportPagePath(imagePath);
    const QString rearPath = report::rearPicturePath(imagePath);

    // A page that cannot be written whole is told to the user once and
    // removed: the report window would show it cut short.
    QFile page(pagePath);
    auto refused = [this, &page] {
        page.remove();
        msg_popup popup(this);
        popup.showMessage(msg_popup::WarningMessage, tr("This File cannot be written."));
        return false;
    };
    if (!page.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return refused();

    // The front engine reports first; the rear picture may still be on its way.
    bool rearThere = QFileInfo::exists(rearPath);
    for (int n = 0; n < timing::captureChecks && !rearThere; ++n) {
        waitWithEvents(timing::captureCheckMs);
        rearThere = QFileInfo::exists(rearPath);
    }

    report::PageValues values;
    values.fontFamily = report::reportFontFamily(currentLanguage);
    values.title = tr("Accident Report");
    values.carNumberLabel = tr("Car No.");
    values.driverLabel = tr("Driver");
    values.accidentDateLabel = tr("Accident Date");
    values.accidentDate = accidentDateFromFileName(imagePath);
    values.reportDateLabel = tr("Report Date");
    values.reportDate =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    values.data = data;
    values.frontPicture = report::fileNameOf(imagePath);
    if (rearThere) values.rearPicture = report::fileNameOf(rearPath);

    const QByteArray bytes = report::buildPage(values).toUtf8();
    const bool written = page.write(bytes) == bytes.size();
    page.close();
    if (!written || page.error() != QFileDevice::NoError) return refused();
    return true;
}

void Velmor_MediaPlayer::openReportViewer(QString imagePath) {
    if (imagePath.isEmpty()) return;
    // Each report has a window of its own; earlier ones stay open.
    reportView = new report_viewer(this, Qt::WindowTitleHint, currentLanguage);
    reportView->loadReport(imagePath);
    reportView->show();
}
