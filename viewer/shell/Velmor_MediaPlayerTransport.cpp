// The transport bar: play/pause, stop, previous/next, fast play, single step,
// seeking, the time display, volume, mute and the picture values. Commands
// that move play go to both engines with one send moment, from which each
// engine's clock counts, so the front and rear pictures stay in step however
// late either engine reads them.

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <iterator>

#include "PlaybackRules.h"
#include "Velmor_MediaPlayer.h"
#include "ViewerTimings.h"
#include "adjust_popup.h"
#include "platform/EngineCommands.h"
#include "platform/EngineLink.h"
#include "platform/ViewerLogging.h"

namespace {

QIcon resourceIcon(const char* name) {
    return QIcon(engine::resourcePath(QString::fromUtf8(name)));
}

void configureSlider(QSlider* slider, int minimum, int maximum) {
    slider->setRange(minimum, maximum);
    slider->setTracking(true);
    slider->setFocusPolicy(Qt::StrongFocus);
    slider->setTickInterval(0);
    // No single or page step: keys and clicks on the groove do not move the
    // slider, only dragging does.
    slider->setSingleStep(0);
    slider->setPageStep(0);
}

}  // namespace

// Until a recording plays only the volume can be changed; the buttons get
// their pictures, pressed and not, and the time label its timer.
void Velmor_MediaPlayer::initTransportControls() {
    ui.stopButton->setEnabled(false);
    ui.playSpeedUpButton->setEnabled(false);
    ui.playSpeedDownButton->setEnabled(false);
    ui.oneShotPlayButton->setEnabled(false);
    ui.forward_button->setEnabled(false);
    ui.rewind_button->setEnabled(false);
    ui.playpause_button->setEnabled(false);
    ui.muteButton->setEnabled(false);
    ui.videoSeek_horizontalSlider->setEnabled(false);
    ui.volumeSlider->setEnabled(true);

    // Milliseconds until the engine reports the duration.
    configureSlider(ui.videoSeek_horizontalSlider, 0, 120000);
    // The form's value 79 is clamped to 78: playback starts at full volume.
    configureSlider(ui.volumeSlider, 0, 78);

    timeUpdateTimer = new QTimer(this);

    playIcon = resourceIcon("btn_play.png");
    playPressedIcon = resourceIcon("btn_play_ov.png");
    pauseIcon = resourceIcon("btn_pause.png");
    pausePressedIcon = resourceIcon("btn_pause_ov.png");
    stopIcon = resourceIcon("btn_stop.png");
    stopPressedIcon = resourceIcon("btn_stop_ov.png");
    nextIcon = resourceIcon("btn_next.png");
    nextPressedIcon = resourceIcon("btn_next_ov.png");
    prevIcon = resourceIcon("btn_prev.png");
    prevPressedIcon = resourceIcon("btn_prev_ov.png");
    soundOnIcon = resourceIcon("ico_audio.png");
    soundOffIcon = resourceIcon("ico_audio_out.png");
}

void Velmor_MediaPlayer::playPause() {
    switch (playerState) {
        case FFMPEG_PLAYING_STATE:
            waitWithEvents(timing::commandSettleMs);
            sendToPlayers(engine::pause());
            pausedByViewer = true;
            break;
        case FFMPEG_PAUSED_STATE:
            waitWithEvents(timing::commandSettleMs);
            sendToPlayers(engine::pause());
            pausedByViewer = false;
            // The resumed engines are brought back in step when the front one
            // reports that it plays.
            syncOnResume = true;
            break;
        case FFMPEG_ONESHOT_STATE:
            playSpeed = 1;
            updateSpeedIndicator();
            sendToPlayers(engine::playNormal());
            break;
        case FFMPEG_STOPPED_STATE:
        case FFMPEG_END_STATE:
            // After the last recording of a list has ended, play starts the
            // list's current recording again from its start.
            playFileAt(currentIndex);
            break;
        default:
            break;
    }
}

void Velmor_MediaPlayer::stop() {
    if (playerState == FFMPEG_STOPPED_STATE) return;
    if (nextPlayTimer) nextPlayTimer->stop();
    endEngines();
    stateChanged(FFMPEG_STOPPED_STATE, playerState);
}

// A refused recording (gone from the card) changes nothing: the title, the
// marked row and the controls stay with what plays.
void Velmor_MediaPlayer::rewind() {
    const QStringList& list = categoryPaths[currentCategory];
    if (currentIndex == 0 || list.size() <= 1) {
        selectedRow = currentIndex;
        return;
    }
    if (!recordingPlayable(currentCategory, currentIndex - 1)) return;
    selectedRow = currentIndex - 1;
    ui.rewind_button->setEnabled(selectedRow != 0);
    playFileAt(selectedRow);
    const QString path = list.value(selectedRow);
    setWindowTitle(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
    ui.playpause_button->setEnabled(false);
    selectCurrentRow();
}

void Velmor_MediaPlayer::forward() {
    const QStringList& list = categoryPaths[currentCategory];
    const int last = list.size() - 1;
    if (currentIndex >= last || list.size() <= 1) {
        selectedRow = currentIndex;
        return;
    }
    if (!recordingPlayable(currentCategory, currentIndex + 1)) return;
    selectedRow = currentIndex + 1;
    ui.forward_button->setEnabled(selectedRow != last);
    playFileAt(selectedRow);
    const QString path = list.value(selectedRow);
    setWindowTitle(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
    ui.playpause_button->setEnabled(false);
    selectCurrentRow();
}

void Velmor_MediaPlayer::startNextPlayTimer() {
    // The old timer may be the one whose time-out is running now.
    if (nextPlayTimer) {
        nextPlayTimer->stop();
        nextPlayTimer->deleteLater();
    }
    nextPlayTimer = new QTimer(this);
    nextPlayTimer->setSingleShot(true);
    connect(nextPlayTimer, &QTimer::timeout, this, &Velmor_MediaPlayer::nextPlay);
    nextPlayTimer->start(timing::nextPlayDelayMs);
}

// At the end of a recording the next one of the list plays; after the last
// one the viewer stays stopped.
void Velmor_MediaPlayer::nextPlay() {
    if (selectedRow < categoryPaths[currentCategory].size() - 1) {
        endOfList = false;
        forward();
    } else {
        endOfList = true;
    }
}

void Velmor_MediaPlayer::playSpeedUpControl() {
    if (playerState != FFMPEG_PLAYING_STATE && playerState != FFMPEG_ONESHOT_STATE) return;
    const int faster = playback::fasterSpeed(playSpeed);
    if (faster != playSpeed) {
        playSpeed = faster;
        ui.playSpeedUpButton->setEnabled(playSpeed != playback::speedLevels.back());
    }
    ui.playSpeedDownButton->setEnabled(true);
    updateSpeedIndicator();
    sendToPlayers(engine::speedUp());
}

void Velmor_MediaPlayer::playSpeedDownControl() {
    if (playSpeed == playback::speedLevels.front()) return;
    if (playerState != FFMPEG_PLAYING_STATE && playerState != FFMPEG_ONESHOT_STATE) return;
    const int slower = playback::slowerSpeed(playSpeed);
    if (slower != playSpeed) {
        playSpeed = slower;
        ui.playSpeedUpButton->setEnabled(true);
        ui.playSpeedDownButton->setEnabled(playSpeed != playback::speedLevels.front());
    }
    updateSpeedIndicator();
    sendToPlayers(engine::speedDown());
}

void Velmor_MediaPlayer::updateSpeedIndicator() {
    // The indicator's picture at each speed level; none while stepping.
    static const char* const pictures[] = {"speed_zone_bg1.png", "speed_zone_bg2.png",
                                           "speed_zone_bg3.png"};
    static_assert(std::size(pictures) == playback::speedLevels.size());
    const auto& levels = playback::speedLevels;
    const auto level = std::find(levels.begin(), levels.end(), playSpeed);
    if (level == levels.end()) return;
    const QString picture =
        QStringLiteral("new이미지/") + QLatin1String(pictures[level - levels.begin()]);
    ui.speed_label->setStyleSheet(
        QStringLiteral("border-image: url(%1);").arg(engine::resourcePath(picture)));
    ui.speed_label->show();
}

void Velmor_MediaPlayer::playOneShot() {
    // Positions still under way from before the step are not shown.
    reportFilter.expect(ui.videoSeek_horizontalSlider->value());
    if (playerState != FFMPEG_ONESHOT_STATE) sendToPlayers(engine::preOneFrame());
    if (playerState == FFMPEG_PLAYING_STATE || playerState == FFMPEG_ONESHOT_STATE) {
        playSpeed = 0;
        sendToPlayers(engine::oneFrame());
    }
}

// Both engines toggle pause, jump to the same position and toggle back, so
// they go on in step.
void Velmor_MediaPlayer::makeSyncOp() {
    sendToPlayers(engine::pause());
    seek(ui.videoSeek_horizontalSlider->value());
    sendToPlayers(engine::pause());
}

bool Velmor_MediaPlayer::pauseIfPlaying() {
    if (autoPause && playerState == FFMPEG_PLAYING_STATE) {
        playPause();
        return true;
    }
    return false;
}

// Waits while the window keeps working: reports, timers and clicks are handled
// meanwhile. A monotonic clock, so a wait across midnight lasts as long as any.
void Velmor_MediaPlayer::waitWithEvents(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
}

void Velmor_MediaPlayer::seek(int64_t ms) {
    if (playerState != FFMPEG_PLAYING_STATE && playerState != FFMPEG_PAUSED_STATE) return;
    sendToPlayers(engine::seek(ms));
}

void Velmor_MediaPlayer::seekSliderPressed() {
    // A drag begun on the recording before does not reach engines that are
    // still held at the next one's first picture: their start is one "pause".
    if (engineRun.held) return;
    stateBeforeSeek = playerState;
    if (playerState == FFMPEG_PLAYING_STATE) {
        sendToPlayers(engine::pause());
        waitWithEvents(timing::commandSettleMs);
    }
}

void Velmor_MediaPlayer::seekSliderValueChanged() {
    QSlider* slider = ui.videoSeek_horizontalSlider;
    const int value = slider->value();
    if (value == slider->maximum()) {
        // Dragged to the end: the recording ends as at its last frame.
        endEngines();
        stateChanged(FFMPEG_END_STATE, playerState);
        return;
    }
    if (engineRun.held) return;
    reportFilter.expect(value);
    seek(value);
    if (stateBeforeSeek == FFMPEG_PLAYING_STATE) {
        sendToPlayers(engine::pause());
    } else {
        // The paused engines resume and pause again, which shows the picture
        // at the new position.
        sendToPlayers(engine::pause());
        sendToPlayers(engine::pause());
    }
    waitWithEvents(timing::commandSettleMs);
}

void Velmor_MediaPlayer::sendCurrentFrameIndx(int frame) {
    currentFrameIndex = frame;
    ui.timeLabel->setText(
        playback::timeLabelText(playback::reportedPositionMs(frame, frameTotal, durationUs)));
    emit sendCurFrameIndx(frame);
}

void Velmor_MediaPlayer::updateTime() {
    emit updateTimeinfo(long(playback::positionMs(currentFrameIndex)), long(durationUs / 1000));
}

void Velmor_MediaPlayer::volumeSliderValueChanged(int value) {
    qCDebug(velmorPlaybackLog) << "volumeSliderValueChanged :: " << value;
    if (playerState != FFMPEG_PLAYING_STATE) {
        // Sent when the engines play again.
        volumePending = true;
        return;
    }
    const QString command = engine::volume(value);
    qCDebug(velmorPlaybackLog) << command;
    sendToPlayers(command);
}

void Velmor_MediaPlayer::soundOnOff() {
    if (playerState != FFMPEG_PLAYING_STATE && playerState != FFMPEG_ONESHOT_STATE) return;
    // "mute" toggles in each engine.
    ui.muteButton->setIcon(soundMuted ? soundOnIcon : soundOffIcon);
    sendToPlayers(engine::mute());
    soundMuted = !soundMuted;
}

void Velmor_MediaPlayer::adjustVideoQuality() {
    if (playerState != FFMPEG_PLAYING_STATE && playerState != FFMPEG_PAUSED_STATE &&
        playerState != FFMPEG_ONESHOT_STATE)
        return;
    adjustPopup->open();
    adjustPopup->storedBrightness = adjustPopup->ui.brightnessSlider->value();
    adjustPopup->storedContrast = adjustPopup->ui.contrasrSlider->value();
}

void Velmor_MediaPlayer::brightnessValueChanged() {
    const int value = adjustPopup->ui.brightnessSlider->value();
    adjustPopup->ui.brightnessLabel->setText(QString::asprintf("%d", value));
    sendToPlayers(engine::brightness(value));
}

void Velmor_MediaPlayer::contrastValueChanged() {
    const int value = adjustPopup->ui.contrasrSlider->value();
    adjustPopup->ui.contrastLabel->setText(QString::asprintf("%d", value));
    sendToPlayers(engine::contrast(value));
}

void Velmor_MediaPlayer::brightnessSliderMoved(int value) {
    adjustPopup->ui.brightnessLabel->setText(QString::asprintf("%d", value));
}

void Velmor_MediaPlayer::contrastSliderMoved(int value) {
    adjustPopup->ui.contrastLabel->setText(QString::asprintf("%d", value));
}

void Velmor_MediaPlayer::setDefaultValue() {
    adjustPopup->ui.brightnessSlider->setValue(50);
    adjustPopup->ui.contrasrSlider->setValue(50);
    brightnessValueChanged();
    contrastValueChanged();
}
