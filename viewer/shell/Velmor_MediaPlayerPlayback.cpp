// Playing a recording: the player state and the controls it enables, the play
// chain from a chosen row to the display copies, the start of one engine per
// channel and the handling of the engines' reports.

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QNetworkDatagram>
#include <QProcessEnvironment>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>
#include <optional>

#include "EngineProtocol.h"
#include "FileHandleThread.h"
#include "PlaybackRules.h"
#include "Velmor_MediaPlayer.h"
#include "ViewerTimings.h"
#include "adjust_popup.h"
#include "loading_popup.h"
#include "msg_popup.h"
#include "platform/EngineCommands.h"
#include "platform/EngineLink.h"
#include "platform/EngineTick.h"
#include "platform/UdpPort.h"
#include "platform/UdpPortOwner.h"
#include "platform/ViewerLogging.h"

namespace {

namespace report = protocol::report;

// Reads the next report datagram; false when none is waiting. Its text ends at
// the engine's NUL; a datagram from another user's socket gives a null text.
// Every notification of the socket ends in a read that finds nothing: Qt
// listens for the next datagram only after a read, and a notification can come
// when nothing is waiting (a busy machine), so a loop that only asked whether
// a datagram waits could leave the socket deaf for good.
bool readReport(QUdpSocket* socket, QByteArray* text) {
    // Reports are at most 1024 bytes; anything longer is not one of ours.
    char datagram[2048];
    QHostAddress sender;
    quint16 senderPort = 0;
    const qint64 size = socket->readDatagram(datagram, sizeof datagram, &sender, &senderPort);
    if (size < 0) return false;
    if (!platform::isOwnUsersSender(sender, senderPort)) {
        *text = QByteArray();
        return true;
    }
    const QByteArray whole(datagram, int(size));
    const int nul = whole.indexOf('\0');
    *text = nul < 0 ? whole : whole.left(nul);
    return true;
}

}  // namespace

// The report sockets listen on the loopback address only: the engines run on
// this machine, and nothing from the network may pose as an engine report.
QStringList Velmor_MediaPlayer::bindReportSockets() {
    positionReportSocket = new QUdpSocket(this);
    stateReportSocket = new QUdpSocket(this);
    QStringList takenPorts;
    if (!positionReportSocket->bind(QHostAddress(QHostAddress::LocalHost),
                                    engine::positionReportPort))
        takenPorts << QString::number(engine::positionReportPort);
    if (!stateReportSocket->bind(QHostAddress(QHostAddress::LocalHost), engine::stateReportPort))
        takenPorts << QString::number(engine::stateReportPort);
    frontCommandSocket = new QUdpSocket(this);
    rearCommandSocket = new QUdpSocket(this);
    return takenPorts;
}

void Velmor_MediaPlayer::initPlayback() {
    connect(playerShowTimer, &QTimer::timeout, this, &Velmor_MediaPlayer::playerShow);
    connect(timeUpdateTimer, &QTimer::timeout, this, &Velmor_MediaPlayer::updateTime);

    dispFileThread = new FileHandleThread(this, tempFolder);
    connect(this, &Velmor_MediaPlayer::makeDispFile, dispFileThread,
            &FileHandleThread::makeDispFile);
    connect(dispFileThread, &FileHandleThread::makeDispFileComplete, this,
            &Velmor_MediaPlayer::makeDispFileComplete);

    QSlider* seekSlider = ui.videoSeek_horizontalSlider;
    connect(seekSlider, &QSlider::sliderPressed, this, &Velmor_MediaPlayer::seekSliderPressed);
    connect(seekSlider, &QSlider::sliderReleased, this,
            &Velmor_MediaPlayer::seekSliderValueChanged);
    connect(ui.volumeSlider, &QSlider::valueChanged, this,
            &Velmor_MediaPlayer::volumeSliderValueChanged);

    adjustPopup = new adjust_popup(this);
    initAdjustSliders();
    connect(adjustPopup->ui.brightnessSlider, &QSlider::sliderReleased, this,
            &Velmor_MediaPlayer::brightnessValueChanged);
    connect(adjustPopup->ui.brightnessSlider, &QSlider::sliderMoved, this,
            &Velmor_MediaPlayer::brightnessSliderMoved);
    connect(adjustPopup->ui.contrasrSlider, &QSlider::sliderReleased, this,
            &Velmor_MediaPlayer::contrastValueChanged);
    connect(adjustPopup->ui.contrasrSlider, &QSlider::sliderMoved, this,
            &Velmor_MediaPlayer::contrastSliderMoved);
    connect(adjustPopup->ui.defaultButton, &QPushButton::clicked, this,
            &Velmor_MediaPlayer::setDefaultValue);

    using W = Velmor_MediaPlayer;
    connect(ui.rewind_button, &QPushButton::clicked, this, &W::rewind);
    connect(ui.rewind_button, &QPushButton::pressed, this, &W::rewindButtonPressed);
    connect(ui.rewind_button, &QPushButton::released, this, &W::rewindButtonReleased);
    connect(ui.playpause_button, &QPushButton::clicked, this, &W::playPause);
    connect(ui.playpause_button, &QPushButton::pressed, this, &W::playPauseButtonPressed);
    connect(ui.playpause_button, &QPushButton::released, this, &W::playPauseButtonReleased);
    connect(ui.forward_button, &QPushButton::clicked, this, &W::forward);
    connect(ui.forward_button, &QPushButton::pressed, this, &W::forwardButtonPressed);
    connect(ui.forward_button, &QPushButton::released, this, &W::forwardButtonReleased);
    connect(ui.stopButton, &QPushButton::clicked, this, &W::stop);
    connect(ui.stopButton, &QPushButton::pressed, this, &W::stopButtonPressed);
    connect(ui.stopButton, &QPushButton::released, this, &W::stopButtonReleased);
    connect(ui.playSpeedUpButton, &QPushButton::clicked, this, &W::playSpeedUpControl);
    connect(ui.playSpeedDownButton, &QPushButton::clicked, this, &W::playSpeedDownControl);
    connect(ui.oneShotPlayButton, &QPushButton::clicked, this, &W::playOneShot);
    connect(ui.adjustVideoQuality, &QPushButton::clicked, this, &W::adjustVideoQuality);
    connect(ui.muteButton, &QPushButton::clicked, this, &W::soundOnOff);
    connect(ui.minMaxButton, &QPushButton::clicked, this, &W::showSizeChange);

    connect(this, &W::hideSilent, this, &W::silentHide);
    connect(this, &W::showSilent, this, &W::silentShow);

    connect(positionReportSocket, &QUdpSocket::readyRead, this,
            &W::processPendingDatagramsFromBasicPlayerWithTime);
    connect(stateReportSocket, &QUdpSocket::readyRead, this,
            &W::processPendingDatagramsFromBasicPlayerWithState);
}

void Velmor_MediaPlayer::initAdjustSliders() {
    adjustPopup->ui.brightnessLabel->setText(QStringLiteral("50"));
    adjustPopup->ui.contrastLabel->setText(QStringLiteral("50"));
    for (QSlider* slider : {adjustPopup->ui.brightnessSlider, adjustPopup->ui.contrasrSlider}) {
        slider->setValue(50);
        slider->setTracking(true);
        slider->setFocusPolicy(Qt::StrongFocus);
        slider->setTickInterval(0);
        slider->setSingleStep(0);
        slider->setPageStep(0);
    }
}

// A command goes only to the channels that have a recording, front first,
// with the moment it was sent, the same for both: the engines pause, resume
// and seek as of that moment however late either one reads it, so the two
// pictures stay in step.
void Velmor_MediaPlayer::sendToPlayers(const QString& command) {
    const QByteArray moment = QByteArray::number(platform::engineTickCount());
    if (!channelFile[0].isEmpty()) sendToFrontPlayer(command, moment);
    if (!channelFile[1].isEmpty()) sendToRearPlayer(command, moment);
}

// ---------------------------------------------------------------------------
// Player state and controls

void Velmor_MediaPlayer::stateChanged(FFMPEG_STATE newState, FFMPEG_STATE /*oldState*/) {
    playerState = newState;

    const bool lastRowShown = selectedRow == categoryPaths[displayedCategory].size() - 1;
    auto applyPaused = [this] {
        ui.playpause_button->setIcon(playIcon);
        ui.playpause_button->setEnabled(true);
        ui.rewind_button->setEnabled(true);
        ui.maplist_Button->setEnabled(true);
        ui.oneShotPlayButton->setEnabled(false);
        ui.playSpeedUpButton->setEnabled(false);
        ui.playSpeedDownButton->setEnabled(false);
    };

    // Each state's calls keep their order: a control that holds the focus
    // hands it on to the next one as it is disabled.
    switch (newState) {
        case FFMPEG_END_STATE:
            startNextPlayTimer();
            [[fallthrough]];
        case FFMPEG_STOPPED_STATE:
            timeUpdateTimer->stop();
            ui.stopButton->setEnabled(false);
            ui.maplist_Button->setEnabled(false);
            ui.playSpeedUpButton->setEnabled(false);
            ui.playSpeedDownButton->setEnabled(false);
            ui.oneShotPlayButton->setEnabled(false);
            ui.videoSeek_horizontalSlider->setEnabled(false);
            // No engine plays any more; the next one starts at normal speed.
            playSpeed = 1;
            updateSpeedIndicator();
            updateTime();
            ui.forward_button->setEnabled(!lastRowShown);
            applyPaused();
            break;
        case FFMPEG_PAUSED_STATE:
            applyPaused();
            break;
        case FFMPEG_PLAYING_STATE:
            ui.videoSeek_horizontalSlider->setEnabled(true);
            ui.volumeSlider->setEnabled(true);
            ui.playpause_button->setEnabled(true);
            ui.maplist_Button->setEnabled(true);
            ui.muteButton->setEnabled(true);
            ui.playpause_button->setIcon(pauseIcon);
            ui.stopButton->setEnabled(true);
            ui.playSpeedDownButton->setEnabled(playSpeed != playback::speedLevels.front());
            ui.playSpeedUpButton->setEnabled(playSpeed != playback::speedLevels.back());
            ui.oneShotPlayButton->setEnabled(true);
            ui.forward_button->setEnabled(!lastRowShown);
            timeUpdateTimer->start(timing::timeUpdateMs);
            // The map tab was chosen while nothing played: its panel comes now.
            if (!ui.map_widget->isHidden() && !mapViewOpen) startMAP();
            // Space and "0" reach the window from here on.
            setFocusPolicy(Qt::StrongFocus);
            setFocus();
            setControlsEnabled(true);
            ui.rewind_button->setEnabled(true);
            break;
        case FFMPEG_ONESHOT_STATE:
            ui.playpause_button->setIcon(playIcon);
            ui.playpause_button->setEnabled(true);
            ui.rewind_button->setEnabled(true);
            ui.maplist_Button->setEnabled(true);
            ui.playSpeedUpButton->setEnabled(false);
            ui.playSpeedDownButton->setEnabled(false);
            break;
    }
}

void Velmor_MediaPlayer::disableControls() {
    setControlsEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui.videoSeek_horizontalSlider, ui.volumeSlider, ui.muteButton, ui.playpause_button,
             ui.rewind_button, ui.forward_button, ui.stopButton, ui.maplist_Button,
             ui.playSpeedUpButton, ui.playSpeedDownButton, ui.oneShotPlayButton})
        w->setEnabled(false);
}

void Velmor_MediaPlayer::setControlsEnabled(bool on) {
    ui.allRec_tableWidget->setEnabled(on);
    ui.constantRec_tableWidget->setEnabled(on);
    ui.eventRec_tableWidget->setEnabled(on);
    ui.userRec_tableWidget->setEnabled(on);
}

// ---------------------------------------------------------------------------
// The play chain

void Velmor_MediaPlayer::playFileAt(int row) {
    // A recording that is gone (card removed) is refused before anything is
    // touched: what plays keeps playing and stays under control, and the
    // tables keep accepting a new choice.
    if (!recordingPlayable(currentCategory, row)) return;
    const QString path = categoryPaths[currentCategory].value(row);

    loadPending = true;
    reportFilter.reset();
    for (QString& file : channelFile) file.clear();
    currentIndex = row;
    endOfList = false;

    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = path.left(slash);
    const QString fileName = path.mid(slash + 1);
    setWindowTitle(fileName);

    // Telemetry lies beside an AVI recording in a ".korv" file of the same
    // name, or in its "data" sub-folder; an MP4 recording carries its own.
    auto telemetryCandidate = [this](const QString& dir, QString name) {
        currentIsMp4 = QString(dir + QLatin1Char('/') + name)
                           .contains(QLatin1String(".mp4"), Qt::CaseInsensitive);
        if (!currentIsMp4) name.replace(QLatin1String("avi"), QLatin1String("korv"));
        return dir + QLatin1Char('/') + name;
    };
    QString telemetry = telemetryCandidate(folder, fileName);
    emit sendCurFrameIndx(0);
    if (QFileInfo::exists(telemetry)) {
        emit selectFile(telemetry);
    } else {
        telemetry = telemetryCandidate(folder + QLatin1String("/data"), fileName);
        emit selectFile(QFileInfo::exists(telemetry) ? telemetry : QString());
    }
    if (mapViewOpen) emit sendSignalResetData();

    if (playerState == FFMPEG_PAUSED_STATE || playerState == FFMPEG_PLAYING_STATE ||
        playerState == FFMPEG_ONESHOT_STATE)
        stop();
    if (playerState == FFMPEG_STOPPED_STATE && pausedByViewer) {
        if (nextPlayTimer) nextPlayTimer->stop();
        endEngines();
        stateChanged(FFMPEG_STOPPED_STATE, playerState);
        pausedByViewer = false;
    }
    // Engines can still run when the state was set to stopped without
    // stopping them (a single click in a table while stepping): they hold the
    // command ports the new engines need.
    endEngines();

    QStringList files;
    for (int slot = 0; slot < channelCount && slot < 4; ++slot) {
        if (slot == 0) {
            channelFile[0] = path;
            files << path;
        } else if (slot == 1) {
            const QString rear = playback::findRearRecording(path);
            if (!rear.isEmpty()) {
                channelFile[1] = rear;
                files << rear;
            }
        }
    }

    // The engines are started while the copies are written, each waiting for
    // its copy: what they do before they can read it (loading, taking their
    // ports) overlaps the copying. Old copies are removed first, so that no
    // engine takes one for its new copy; while an earlier pass still runs
    // they start once the copies are done.
    engineRun.launchedWithCopies = dispFileThread->removeCopiesNow(files);
    emit makeDispFile(files);
    if (engineRun.launchedWithCopies)
        launchEngines(playback::engineDisplayPathsFor(tempFolder, path));
    showLoadingPopup();
    disableControls();
    // The engines' windows go over native windows of the video areas: made
    // by now (soon after the window first shows), else now.
    ui.main_widget->winId();
    ui.sub_widget->winId();
}

void Velmor_MediaPlayer::showLoadingPopup() {
    loadingPopup = new loading_popup(this);
    // The notice goes with its close; a new one is made for every recording.
    loadingPopup->setAttribute(Qt::WA_DeleteOnClose);
    connect(this, &Velmor_MediaPlayer::loadingPopupClose, loadingPopup, &loading_popup::popupClose);
    loadingPopup->show();
}

void Velmor_MediaPlayer::closeLoadingPopup() {
    emit loadingPopupClose();
    if (loadingPopup) {
        const QRect place(mapFromGlobal(loadingPopup->geometry().topLeft()), loadingPopup->size());
        loadingPopup->close();
        // The engines start next and keep this thread busy: the window paints
        // over the notice's place now, or the screen would keep the notice's
        // picture there, under the engine windows, until the engines run.
        repaint(place);
    }
    loadingPopup = nullptr;
}

// ---------------------------------------------------------------------------
// Engines

void Velmor_MediaPlayer::makeDispFileComplete(FileHandleThread::CopyResult front,
                                              FileHandleThread::CopyResult rear) {
    const playback::DisplayPaths paths = playback::engineDisplayPaths(tempFolder);
    // Engines started with the request play these copies, unless they have
    // ended meanwhile or wait for other names.
    const bool launched = engineRun.launchedWithCopies && mainProcess &&
                          engineRun.mainDisplayPath == paths.main &&
                          engineRun.subDisplayPath == paths.sub;
    engineRun.launchedWithCopies = false;

    closeLoadingPopup();
    playSpeed = 1;
    updateSpeedIndicator();

    const auto say = [this](const QString& text) {
        msg_popup popup(this);
        popup.showMessage(msg_popup::WarningMessage, text);
    };
    // No engine plays, and the user hears why.
    const auto refuse = [this, &say](const QString& text) {
        endEngines();
        for (QString& file : channelFile) file.clear();
        loadPending = false;
        stateChanged(FFMPEG_STOPPED_STATE, playerState);
        setControlsEnabled(true);
        say(text);
    };
    // Nothing may play what an earlier pass left in the folder.
    if (front != FileHandleThread::Copied) {
        refuse(front == FileHandleThread::DiskFull
                   ? tr("The recording cannot be copied:\nthe disk of the temporary folder\nis "
                        "full.")
               : front == FileHandleThread::NotWritten
                   ? tr("The recording cannot be copied\nto the temporary folder.")
                   : tr("file not exist!!!"));
        return;
    }
    // An engine whose command port another user holds could never be driven.
    const bool rearPlays = rear == FileHandleThread::Copied && !channelFile[1].isEmpty();
    const int heldPort = platform::heldByAnotherUser(engine::frontCommandPort)
                             ? engine::frontCommandPort
                         : rearPlays && platform::heldByAnotherUser(engine::rearCommandPort)
                             ? engine::rearCommandPort
                             : 0;
    if (heldPort) {
        refuse(portHeldText(heldPort));
        return;
    }
    // Without its copy the rear channel stays idle and the front plays alone;
    // a rear recording that vanished meanwhile counts as none.
    if (rear != FileHandleThread::Copied) {
        channelFile[1].clear();
        endEngine(subProcess);
        engineRun.rearAwaited = false;
    }
    if (rear == FileHandleThread::DiskFull)
        say(
            tr("The rear recording cannot be copied:\nthe disk of the temporary folder\nis "
               "full. The front plays alone."));
    else if (rear == FileHandleThread::NotWritten)
        say(
            tr("The rear recording cannot be copied\nto the temporary folder.\nThe front plays "
               "alone."));

    if (!launched) launchEngines(paths);
    ui.videoSeek_horizontalSlider->setValue(0);
    // What the engines must hear at once goes once they listen.
    for (platform::EngineProcess* process : {mainProcess, subProcess}) {
        if (!process) continue;
        waitForCommandPort(
            process, process == mainProcess ? engine::frontCommandPort : engine::rearCommandPort);
    }
    sendStartValues();
    const int generation = engineRun.generation;
    QTimer::singleShot(timing::engineReadyWaitMs, this, [this, generation] {
        if (generation == engineRun.generation) startHeldEngines();
    });
    loadPending = false;
    // Both may have their first picture ready already.
    startHeldEnginesWhenReady();
}

// Both engines are started at once, so that their start-ups overlap, each
// held at its first picture; the new front engine gets the volume on its
// command line. Once both have their first picture ready they are started at
// one moment, so they show it together.
void Velmor_MediaPlayer::launchEngines(const playback::DisplayPaths& paths) {
    engineRun.mainDisplayPath = paths.main;
    engineRun.subDisplayPath = paths.sub;
    engineRun.recordingEnded = false;
    engineRun.frontFailed = false;
    engineRun.frontExitCode = 0;
    ++engineRun.generation;
    volumePending = false;
    engineRun.held = engineRun.frontAwaited = engineRun.rearAwaited = false;
    if (channelCount == 1 || channelCount == 2) {
        startEngine(true);
        engineRun.held = engineRun.frontAwaited = true;
    }
    if (channelCount == 2 && !channelFile[1].isEmpty()) {
        startEngine(false);
        engineRun.held = engineRun.rearAwaited = true;
    }
}

void Velmor_MediaPlayer::startHeldEnginesWhenReady() {
    // Not while the copies are written: the engines hear their start values
    // first, and a failed copy stops them.
    if (loadPending) return;
    if (!engineRun.frontAwaited && !engineRun.rearAwaited) startHeldEngines();
}

// One "pause" to both with one moment: both show their first picture then and
// play on in step.
void Velmor_MediaPlayer::startHeldEngines() {
    if (!engineRun.held) return;
    engineRun.frontAwaited = engineRun.rearAwaited = false;
    engineRun.held = false;
    sendToPlayers(engine::pause());
}

QString Velmor_MediaPlayer::portHeldText(int port) const {
    return tr("Another user's program holds\nport %1: the recording\ncannot be played.").arg(port);
}

// What a new engine must hear at once: the picture values, and the mute the
// mute button shows (new engines play with sound; "mute" toggles it).
void Velmor_MediaPlayer::sendStartValues() {
    brightnessValueChanged();
    contrastValueChanged();
    if (soundMuted) sendToPlayers(engine::mute());
}

// An engine takes its command port first thing after it starts; a command
// sent before that would be lost. Waits until the port is taken, the engine
// has ended or a generous time has passed.
void Velmor_MediaPlayer::waitForCommandPort(platform::EngineProcess* process, quint16 port) {
    QElapsedTimer waited;
    waited.start();
    while (!platform::udpPortBound(port) && waited.elapsed() < timing::commandPortWaitMs) {
        if (!process->isRunning() || process->waitForFinished(10)) return;
    }
}

// Starts the engine of a channel over its video area; the program lies next
// to the viewer and the arguments go as a list, so a path with blanks or
// quotes stays one argument.
platform::EngineProcess* Velmor_MediaPlayer::startEngine(bool mainEngine) {
    platform::EngineProcess*& process = mainEngine ? mainProcess : subProcess;
    // Two completions in a row (a new choice while copying) must not leave the
    // first engine running on the command port.
    endEngine(process);

    QWidget* area = mainEngine ? ui.main_widget : ui.sub_widget;
    // Spawned, not forked: the engine starts without a copy of the viewer's
    // address space, and its diagnostics go to the viewer's own error output.
    process = new platform::EngineProcess(this);
    process->setProperty(engineGenerationProperty, engineRun.generation);
    if (mainEngine) {
        connect(process, &platform::EngineProcess::readyReadStandardOutput, this,
                &Velmor_MediaPlayer::readMainProcessLog);
        connect(process, &platform::EngineProcess::finished, this,
                &Velmor_MediaPlayer::mainProcessFinished);
    } else {
        connect(process, &platform::EngineProcess::readyReadStandardOutput, this,
                &Velmor_MediaPlayer::readSubProcessLog);
        connect(process, &platform::EngineProcess::finished, this,
                &Velmor_MediaPlayer::subProcessFinished);
    }
    const std::optional<int> volume =
        mainEngine ? std::optional<int>(ui.volumeSlider->value()) : std::nullopt;
    const QStringList arguments =
        playback::engineArguments(geometry(), area->geometry(),
                                  mainEngine ? engineRun.mainDisplayPath : engineRun.subDisplayPath,
                                  qint64(area->winId()), volume);
    // The engine ends at once when it finds itself no longer this viewer's
    // child as it asks to end with it (the viewer killed as it started it).
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VELMOR_STARTER_PID"),
                       QString::number(QCoreApplication::applicationPid()));
    process->setProcessEnvironment(environment);
    // A program that cannot start leaves the object behind with its reason
    // (errorString) and never reports an end.
    process->start(playback::engineProgram(), arguments);
    return process;
}

// Kills an engine and waits for it; its finished slot releases the object.
void Velmor_MediaPlayer::endEngine(platform::EngineProcess*& process) {
    if (!process) return;
    process->setProperty(endedByViewerProperty, true);
    process->kill();
    process->waitForFinished(timing::engineEndWaitMs);
}

void Velmor_MediaPlayer::endEngines() {
    endEngine(mainProcess);
    endEngine(subProcess);
}

void Velmor_MediaPlayer::mainProcessFinished(int exitCode, QProcess::ExitStatus status) {
    qCDebug(velmorPlaybackLog, "mainProcessFinished!!!");
    engineFinished(mainProcess, exitCode, status);
}

void Velmor_MediaPlayer::subProcessFinished(int exitCode, QProcess::ExitStatus status) {
    qCDebug(velmorPlaybackLog, "subProcessFinished!!!");
    engineFinished(subProcess, exitCode, status);
}

// Releases an engine that has ended. One that ended on its own (at the end of
// its recording, or because it could not play it) is looked at once the
// current event is done, so that a report it sent before it went is read
// first.
void Velmor_MediaPlayer::engineFinished(platform::EngineProcess*& process, int exitCode,
                                        QProcess::ExitStatus status) {
    auto* finished = qobject_cast<platform::EngineProcess*>(sender());
    if (!finished) return;
    const bool front = &process == &mainProcess;
    if (finished == process) process = nullptr;
    finished->deleteLater();
    if (finished->property(endedByViewerProperty).toBool()) return;
    if (finished->property(engineGenerationProperty).toInt() != engineRun.generation) return;

    // An engine that ended is not waited for.
    (front ? engineRun.frontAwaited : engineRun.rearAwaited) = false;
    startHeldEnginesWhenReady();
    const bool failed = status != QProcess::NormalExit || exitCode != 0;
    if (front && failed) {
        engineRun.frontFailed = true;
        engineRun.frontExitCode = status == QProcess::NormalExit ? exitCode : -1;
    }
    const int generation = engineRun.generation;
    QTimer::singleShot(0, this, [this, generation] { enginesEndedOnTheirOwn(generation); });
}

// The end of a recording is taken when its engines have ended, whatever they
// reported: a damaged recording may never send the report that ends it. A
// front recording that could not be played stops both channels with a word
// to the user.
void Velmor_MediaPlayer::enginesEndedOnTheirOwn(int generation) {
    if (generation != engineRun.generation) return;
    processPendingDatagramsFromBasicPlayerWithTime();
    if (engineRun.recordingEnded || generation != engineRun.generation) return;

    if (engineRun.frontFailed) {
        engineRun.frontFailed = false;
        engineRun.recordingEnded = true;
        endEngine(subProcess);
        const QString path = channelFile[0];
        for (QString& file : channelFile) file.clear();
        if (mainFullSize || subFullSize) {
            mainFullSize = false;
            subFullSize = false;
            show();
        }
        stateChanged(FFMPEG_STOPPED_STATE, playerState);
        setControlsEnabled(true);
        msg_popup popup(this);
        // An engine that found its command port held by another user says so.
        popup.showMessage(msg_popup::WarningMessage,
                          engineRun.frontExitCode == playback::engineExitCommandPortHeld
                              ? portHeldText(engine::frontCommandPort)
                              : tr("This recording cannot be played:\n%1")
                                    .arg(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1)));
        return;
    }
    if (mainProcess || subProcess) return;  // the other channel still plays
    endOfRecording(frameTotal > 0 ? frameTotal : -1);
}

// The recording in play has ended: the last position is shown (when known),
// the window comes back from an engine at full size and the next recording of
// the list follows.
void Velmor_MediaPlayer::endOfRecording(int lastFrame) {
    engineRun.recordingEnded = true;
    if (lastFrame >= 0) {
        sendCurrentFrameIndx(lastFrame);
        if (!ui.videoSeek_horizontalSlider->isSliderDown())
            ui.videoSeek_horizontalSlider->setValue(int(playback::positionMs(lastFrame)));
    }
    endEngines();
    if (mainFullSize || subFullSize) {
        mainFullSize = false;
        subFullSize = false;
        show();
    }
    stateChanged(FFMPEG_END_STATE, playerState);
}

// Nothing is done with the engines' output; it is read so that it does not
// accumulate.
void Velmor_MediaPlayer::readMainProcessLog() {
    if (mainProcess) mainProcess->readAllStandardOutput();
}

void Velmor_MediaPlayer::readSubProcessLog() {
    if (subProcess) subProcess->readAllStandardOutput();
}

// ---------------------------------------------------------------------------
// Reports

void Velmor_MediaPlayer::processPendingDatagramsFromBasicPlayerWithTime() {
    QByteArray text;
    while (readReport(positionReportSocket, &text)) {
        if (text.isNull()) continue;

        if (text.contains(report::kDurationPrefix)) {
            durationUs = text.mid(int(qstrlen(report::kDurationPrefix))).toLongLong();
            ui.videoSeek_horizontalSlider->setRange(0, int(durationUs / 1000));
            continue;
        }
        if (text.contains(report::kFrameCountPrefix)) {
            frameTotal = text.mid(int(qstrlen(report::kFrameCountPrefix))).toInt();
            continue;
        }

        if (engineRun.recordingEnded) continue;
        const int frame = text.toInt();  // 0 when it is no number
        const qint64 ms = playback::positionMs(frame);
        if (!reportFilter.accept(ms)) continue;

        // The slider keeps the position the user is dragging it to.
        auto showPosition = [this, ms] {
            if (!ui.videoSeek_horizontalSlider->isSliderDown())
                ui.videoSeek_horizontalSlider->setValue(int(ms));
        };
        // Both engines send their frame count at the end of the recording.
        if (frameTotal > 0 && frame == frameTotal) {
            qCDebug(velmorPlaybackLog, "fullScreen Auto Forward!!!");
            endOfRecording(frame);
        } else {
            sendCurrentFrameIndx(frame);
            showPosition();
        }
    }
}

void Velmor_MediaPlayer::processPendingDatagramsFromBasicPlayerWithState() {
    QByteArray text;
    while (readReport(stateReportSocket, &text)) {
        if (text.isNull()) continue;

        if (text.contains(report::kMainReady) || text.contains(report::kSubReady)) {
            const bool front = text.contains(report::kMainReady);
            (front ? engineRun.frontAwaited : engineRun.rearAwaited) = false;
            startHeldEnginesWhenReady();
            continue;
        }
        // While held at their first picture the engines play nothing yet:
        // the pause that holds them and the first report are not the user's.
        if (engineRun.held && (text.contains(report::kPlaying) || text.contains(report::kPaused)))
            continue;
        if (text.contains(report::kPlaying)) {
            stateChanged(FFMPEG_PLAYING_STATE, playerState);
            // A volume set while the engines did not play takes effect now.
            if (volumePending) {
                volumePending = false;
                sendToPlayers(engine::volume(ui.volumeSlider->value()));
            }
            if (syncOnResume) {
                syncOnResume = false;
                makeSyncOp();
            }
        } else if (text.contains(report::kPaused)) {
            stateChanged(FFMPEG_PAUSED_STATE, playerState);
        } else if (text.contains(report::kStopped)) {
            stateChanged(FFMPEG_STOPPED_STATE, playerState);
        } else if (text.contains(report::kPlayingOneShot)) {
            stateChanged(FFMPEG_ONESHOT_STATE, playerState);
        } else if (text.contains(report::kPlayingMakeSync)) {
            // Both engines ask at once (back to normal speed, "playnormal"):
            // the burst gets one answer, which brings both in step.
            const int engines = int(!channelFile[0].isEmpty()) + int(!channelFile[1].isEmpty());
            QElapsedTimer& answered = engineRun.syncAnswered;
            if (answered.isValid() && answered.elapsed() < timing::syncBurstMs &&
                engineRun.syncRequests < engines) {
                ++engineRun.syncRequests;
            } else {
                answered.start();
                engineRun.syncRequests = 1;
                makeSyncOp();
            }
        } else if (text.contains(report::kMainFullSize)) {
            mainFullSize = true;
            emit hideSilent();
        } else if (text.contains(report::kMainNormalSize)) {
            mainFullSize = false;
            emit showSilent();
        } else if (text.contains(report::kSubFullSize)) {
            subFullSize = true;
            emit hideSilent();
        } else if (text.contains(report::kSubNormalSize)) {
            subFullSize = false;
            emit showSilent();
        } else if (text.contains(report::kMainCaptured)) {
            captureCompleted();
        }
    }
}

// The close button ends the engines, waiting for each, before the window.
void Velmor_MediaPlayer::player_close() {
    endEngines();
    close();
}

void Velmor_MediaPlayer::silentHide() {
    silentChange = true;
    hide();
}

void Velmor_MediaPlayer::silentShow() {
    silentChange = true;
    show();
}

void Velmor_MediaPlayer::playerShow() { sendToPlayers(engine::show()); }
