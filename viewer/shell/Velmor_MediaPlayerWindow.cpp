// The frameless window's own frame: dragging by the title band, the restore
// by a double click there, the size toggle, the keyboard shortcuts, the
// pressed pictures of the transport buttons and the drop handlers. Each engine
// draws into its own window over a video area, so every move or resize of the
// main window is passed on to the engines.

#include <QAbstractButton>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>

#include "PlaybackRules.h"
#include "Velmor_MediaPlayer.h"
#include "ViewerTimings.h"
#include "platform/EngineCommands.h"
#include "platform/EngineLink.h"
#include "telemetry/gsensor_view.h"

// Frameless and titled "Velmor Player" until a recording plays, deleted when
// closed; its own close and minimise buttons, the size toggle's pictures, and
// drops onto it.
void Velmor_MediaPlayer::initFramelessWindow() {
    setWindowFlags(Qt::FramelessWindowHint);
    setWindowTitle(tr("Velmor Player"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose);
    setMinimumSize(0, 0);
    maxIcon = QIcon(engine::resourcePath(QStringLiteral("btn_max.png")));
    minIcon = QIcon(engine::resourcePath(QStringLiteral("btn_min.png")));
    connect(ui.closeButton, &QAbstractButton::clicked, this, &Velmor_MediaPlayer::player_close);
    connect(ui.minButton, &QAbstractButton::clicked, this, &QWidget::showMinimized);
    setAcceptDrops(true);
}

void Velmor_MediaPlayer::setNormalPosition(int x, int y) { normalPos = QPoint(x, y); }

bool Velmor_MediaPlayer::isInTitleArea(int x, int y) const {
    return playback::isInTitleArea(x, y, size());
}

void Velmor_MediaPlayer::mousePressEvent(QMouseEvent* event) {
    if (isInTitleArea(event->x(), event->y())) {
        titleDrag.dragActive = true;
        titleDrag.pressWindowPos = pos();
        titleDrag.pressGlobalPos = event->globalPos();
    } else {
        titleDrag.dragActive = false;
    }
    QMainWindow::mousePressEvent(event);
}

void Velmor_MediaPlayer::mouseMoveEvent(QMouseEvent* event) {
    // The window and the engines follow every third move event only.
    if (titleDrag.dragActive && titleDrag.dragMoveCounter.step()) {
        move(titleDrag.pressWindowPos + (event->globalPos() - titleDrag.pressGlobalPos));
        movePlayersTo();
    }
    QMainWindow::mouseMoveEvent(event);
}

void Velmor_MediaPlayer::mouseReleaseEvent(QMouseEvent* event) {
    titleDrag.dragActive = false;
    QMainWindow::mouseReleaseEvent(event);
}

// The window returns to its remembered place, and the engines with it.
void Velmor_MediaPlayer::mouseDoubleClickEvent(QMouseEvent* event) {
    if (isInTitleArea(event->x(), event->y())) {
        move(normalPos);
        movePlayersTo();
    }
    QMainWindow::mouseDoubleClickEvent(event);
}

void Velmor_MediaPlayer::movePlayersTo() {
    const QRect window = geometry();
    if (!channelFile[0].isEmpty())
        sendToFrontPlayer(engine::move(window, ui.main_widget->geometry(), false));
    if (!channelFile[1].isEmpty())
        sendToRearPlayer(engine::move(window, ui.sub_widget->geometry(), false));
}

void Velmor_MediaPlayer::resizePlayers() {
    const QRect window = geometry();
    if (!channelFile[0].isEmpty())
        sendToFrontPlayer(engine::move(window, ui.main_widget->geometry(), true));
    if (!channelFile[1].isEmpty())
        sendToRearPlayer(engine::move(window, ui.sub_widget->geometry(), true));
}

void Velmor_MediaPlayer::showSizeChange() {
    stateBeforeSeek = playerState;
    const QList<QScreen*> screens = QGuiApplication::screens();
    const QRect workArea = screens.isEmpty() ? QRect() : screens.first()->availableGeometry();
    const bool enlarge = playback::sizeToggleEnlarges(height());
    ui.minMaxButton->setIcon(enlarge ? minIcon : maxIcon);

    for (const playback::WindowPlacement& placement :
         playback::sizeTogglePlacements(height(), workArea.size())) {
        const QRect& g = placement.geometry;
        gsensorView->setKeepRatio(placement.keepRatio);
        move(g.topLeft());
        resize(g.size());
        setNormalPosition(g.x(), g.y());
        setGeometry(QRect(g.topLeft(), size()));
        // The window system answers a resize of a shown window later; the
        // layout (and the video areas read below) follows that answer.
        if (isVisible()) {
            QElapsedTimer waited;
            waited.start();
            while (size() != g.size() && waited.elapsed() < timing::resizeAnswerWaitMs)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }

    // A paused or stepping engine shows its picture at the new size by itself,
    // at the same position: no seek and no resume, which would move it on.
    resizePlayers();
}

void Velmor_MediaPlayer::keyPressEvent(QKeyEvent* event) {
    switch (playback::keyAction(event->key(), event->modifiers())) {
        case playback::KeyAction::TogglePlay:
            playPause();
            event->accept();
            return;
        case playback::KeyAction::Swallow:
            event->accept();
            return;
        case playback::KeyAction::PassOn:
            QMainWindow::keyPressEvent(event);
            return;
    }
}

void Velmor_MediaPlayer::playPauseButtonPressed() {
    ui.playpause_button->setIcon(playerState == FFMPEG_PLAYING_STATE ? pausePressedIcon
                                                                     : playPressedIcon);
}

void Velmor_MediaPlayer::playPauseButtonReleased() {
    ui.playpause_button->setIcon(playerState == FFMPEG_PLAYING_STATE ? pauseIcon : playIcon);
}

void Velmor_MediaPlayer::rewindButtonPressed() { ui.rewind_button->setIcon(prevPressedIcon); }
void Velmor_MediaPlayer::rewindButtonReleased() { ui.rewind_button->setIcon(prevIcon); }
void Velmor_MediaPlayer::forwardButtonPressed() { ui.forward_button->setIcon(nextPressedIcon); }
void Velmor_MediaPlayer::forwardButtonReleased() { ui.forward_button->setIcon(nextIcon); }
void Velmor_MediaPlayer::stopButtonPressed() { ui.stopButton->setIcon(stopPressedIcon); }
void Velmor_MediaPlayer::stopButtonReleased() { ui.stopButton->setIcon(stopIcon); }

// Files dropped on the window are accepted and have no effect.
void Velmor_MediaPlayer::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void Velmor_MediaPlayer::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls() &&
        (event->proposedAction() == Qt::CopyAction || event->proposedAction() == Qt::MoveAction))
        event->acceptProposedAction();
}

void Velmor_MediaPlayer::dropEvent(QDropEvent*) {}
