#include "Velmor_MediaPlayer.h"

#include <QDir>
#include <QFileInfo>
#include <QHideEvent>
#include <QHostAddress>
#include <QProcess>
#include <QShowEvent>
#include <QTimer>
#include <QUdpSocket>

#include "DialogsAboveEngines.h"
#include "EngineCommands.h"
#include "EngineLink.h"
#include "FileHandleThread.h"
#include "IntroHint.h"
#include "ViewerFonts.h"
#include "ViewerResources.h"
#include "msg_popup.h"
#include "platform/DocumentsFolder.h"
#include "platform/UdpPortOwner.h"
#include "telemetry/MapWarmUp.h"
#include "telemetry/gps_view.h"
#include "telemetry/gsensor_view.h"
#include "telemetry/parsingThread.h"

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

const char tableStyle[] =
    "QTableWidget {selection-background-color: #7fb700;} QAbstractItemView {background-color: "
    "rgb(255, 255, 255); selection-background-color: #7fb700; selection-color: orange;}";

}  // namespace

Velmor_MediaPlayer::Velmor_MediaPlayer(QWidget* parent, Qt::WindowFlags flags, int channels)
    : QMainWindow(parent, flags) {
    initViewerResources();
    initViewerFonts();

    ui.setupUi(this);
    ui.langButton->hide();
    initLanguage();
    for (int n = 0; n < layoutWidgetCount; ++n) {
        layoutWidgets[n] = findChild<QWidget*>(QLatin1String(layoutOrder[n].objectName));
        Q_ASSERT(layoutWidgets[n]);
    }

    setWindowFlags(Qt::FramelessWindowHint);
    setWindowTitle(tr("Velmor Player"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose);
    setMinimumSize(0, 0);

    playerShowTimer = new QTimer(this);
    playerShowTimer->setSingleShot(true);

    const QString documents = platform::documentsFolder();
    QDir(documents).mkdir(QLatin1String(engine::tempFolderName));
    tempFolder = engine::tempFolderIn(documents);

    channelCount = channels;

    ui.stopButton->setEnabled(false);
    ui.playSpeedUpButton->setEnabled(false);
    ui.playSpeedDownButton->setEnabled(false);
    ui.oneShotPlayButton->setEnabled(false);
    ui.forward_button->setEnabled(false);
    ui.videoSeek_horizontalSlider->setEnabled(false);
    ui.volumeSlider->setEnabled(true);

    // Milliseconds until the engine reports the duration.
    configureSlider(ui.videoSeek_horizontalSlider, 0, 120000);
    // The form's value 79 is clamped to 78: playback starts at full volume.
    configureSlider(ui.volumeSlider, 0, 78);

    timeUpdateTimer = new QTimer(this);

    // Telemetry. The reader comes first, so that its selectFile slot runs
    // before the panels' slots for the same signal.
    sensorParser = new parsingThread(this);
    gsensorView = new gsensor_view(this, sensorParser);
    gpsView = new gps_view(this, sensorParser);
    ui.gsensor_verticalLayout->addWidget(gsensorView);
    ui.gps_verticalLayout_3->addWidget(gpsView);
    gsensorView->setVisible(true);
    gpsView->setVisible(true);

    ui.playlist_widget->show();
    ui.map_widget->hide();
    ui.maplist_Button->setEnabled(false);
    ui.muteButton->setEnabled(false);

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
    listTabOffIcon = tabIcon(engine::resourcePath("tap_list_off.jpg"));
    mapTabOffIcon = tabIcon(engine::resourcePath("tap_map_off.jpg"));
    listTabOnIcon = tabIcon(engine::resourcePath("tap_list_on.jpg"));
    mapTabOnIcon = tabIcon(engine::resourcePath("tap_map_on.jpg"));
    allTabOffIcon = resourceIcon("tap_all_off.png");
    allTabOnIcon = resourceIcon("tap_all_on.png");
    alwaysTabOffIcon = resourceIcon("tap_always_off.jpg");
    alwaysTabOnIcon = resourceIcon("tap_always_on.jpg");
    eventTabOffIcon = resourceIcon("tap_event_off.jpg");
    eventTabOnIcon = resourceIcon("tap_event_on.jpg");
    userTabOffIcon = resourceIcon("tap_user_off.jpg");
    userTabOnIcon = resourceIcon("tap_user_on.jpg");
    soundOnIcon = resourceIcon("ico_audio.png");
    soundOffIcon = resourceIcon("ico_audio_out.png");
    maxIcon = resourceIcon("btn_max.png");
    minIcon = resourceIcon("btn_min.png");

    ui.playlist_Button->setIcon(listTabOnIcon);
    ui.maplist_Button->setIcon(mapTabOffIcon);
    ui.allList_Button->setIcon(allTabOnIcon);
    ui.alwaysList_Button->setIcon(alwaysTabOffIcon);
    ui.eventList_Button->setIcon(eventTabOffIcon);
    ui.userList_Button->setIcon(userTabOffIcon);

    initHelpAndCopyDialogs();

    if (channelCount == 2) {
        ui.main_widget->setVisible(true);
        ui.sub_widget->setVisible(true);
    }

    ui.allRec_tableWidget->show();
    ui.constantRec_tableWidget->hide();
    ui.eventRec_tableWidget->hide();
    ui.userRec_tableWidget->hide();
    for (QTableWidget* table : {ui.allRec_tableWidget, ui.constantRec_tableWidget,
                                ui.eventRec_tableWidget, ui.userRec_tableWidget})
        table->setStyleSheet(QLatin1String(tableStyle));

    initSettingsDialog();
    fitDialogTexts();

    connect(ui.closeButton, &QAbstractButton::clicked, this, &Velmor_MediaPlayer::player_close);
    connect(ui.openButton, &QAbstractButton::clicked, this, &Velmor_MediaPlayer::openFile);
    connect(ui.minButton, &QAbstractButton::clicked, this, &QWidget::showMinimized);
    connect(ui.allList_Button, &QAbstractButton::clicked, this,
            &Velmor_MediaPlayer::allListButtonClicked);
    connect(ui.alwaysList_Button, &QAbstractButton::clicked, this,
            &Velmor_MediaPlayer::alwaysListButtonClicked);
    connect(ui.eventList_Button, &QAbstractButton::clicked, this,
            &Velmor_MediaPlayer::eventListButtonClicked);
    connect(ui.userList_Button, &QAbstractButton::clicked, this,
            &Velmor_MediaPlayer::userListButtonClicked);

    connect(ui.allRec_tableWidget, &QTableWidget::itemDoubleClicked, this,
            &Velmor_MediaPlayer::selectPlayListAll);
    connect(ui.constantRec_tableWidget, &QTableWidget::itemDoubleClicked, this,
            &Velmor_MediaPlayer::selectPlayListConst);
    connect(ui.eventRec_tableWidget, &QTableWidget::itemDoubleClicked, this,
            &Velmor_MediaPlayer::selectPlayListEvent);
    connect(ui.userRec_tableWidget, &QTableWidget::itemDoubleClicked, this,
            &Velmor_MediaPlayer::selectPlayListUser);
    connect(ui.allRec_tableWidget, &QTableWidget::itemClicked, this,
            &Velmor_MediaPlayer::selectPlayListAllstatus);
    connect(ui.constantRec_tableWidget, &QTableWidget::itemClicked, this,
            &Velmor_MediaPlayer::selectPlayListConstantstatus);
    connect(ui.eventRec_tableWidget, &QTableWidget::itemClicked, this,
            &Velmor_MediaPlayer::selectPlayListEventstatus);
    connect(ui.userRec_tableWidget, &QTableWidget::itemClicked, this,
            &Velmor_MediaPlayer::selectPlayListUserstatus);

    initMapTab();

    ui.rewind_button->setEnabled(false);
    ui.playpause_button->setEnabled(false);
    setAcceptDrops(true);

    for (int channel = 0; channel < channelCount && channel < 4; ++channel)
        channelFile[channel].clear();

    // The report sockets listen on the loopback address only: the engines run on
    // this machine, and nothing from the network may pose as an engine report.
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

    // Another viewer holds the per-user lock for as long as it runs, whatever
    // its window is titled meanwhile. A viewer that cannot hear its engines
    // (another program, maybe another user's, has their report ports) could
    // show a picture but never let the user drive it: it ends the same way.
    if (!instanceLock.tryAcquire()) {
        duplicateInstance = true;
        msg_popup popup(this);
        popup.showMessage(msg_popup::WarningMessage,
                          tr("please check\nif Velmor Player is already launched."));
        close();
    } else if (!takenPorts.isEmpty()) {
        duplicateInstance = true;
        msg_popup popup(this);
        popup.showMessage(
            msg_popup::WarningMessage,
            tr("Velmor Player cannot start:\nanother program uses\nits report ports (%1).")
                .arg(takenPorts.join(QLatin1String(", "))));
        close();
    } else {
        // Only the viewer that runs gets a copy thread: its clean-up removes
        // the display copies, which belong to the first viewer otherwise.
        initPlayback();
        initReport();
        cleanupTempFiles();
        dialogsAboveEngines = new DialogsAboveEngines(this);
    }

    // The intro pictures, shown until an engine covers the area.
    ui.sub_widget->setStyleSheet(introSheet(engine::resourcePath("intro_rear.jpg")));
    ui.main_widget->setStyleSheet(introSheet(engine::resourcePath("intro_front.jpg")));
    for (QWidget* area : {ui.main_widget, ui.sub_widget}) new IntroHint(area);
    showIntroHints();
}

Velmor_MediaPlayer::~Velmor_MediaPlayer() {
    // The engines' finished signals must not reach a window being destroyed.
    for (QProcess* process : findChildren<QProcess*>(QString(), Qt::FindDirectChildrenOnly))
        process->disconnect(this);
    // A copy still running would write into the folder that is emptied below.
    if (dispFileThread) dispFileThread->finishPass();
    // A second instance never touched the temporary folder, which belongs to the
    // viewer that runs; it leaves it alone on the way out too.
    if (!duplicateInstance) cleanupTempFiles();
    for (QProcess** process : {&mainProcess, &subProcess}) {
        if (*process) {
            (*process)->terminate();
            *process = nullptr;
        }
    }
}

void Velmor_MediaPlayer::cleanupTempFiles() {
    const QString documents = platform::documentsFolder();

    for (int slot = 0; slot < 2; ++slot) {
        const QString path = engine::displayCopyPath(tempFolder, slot, QStringLiteral("avi"));
        if (QFileInfo::exists(path)) QFile::remove(path);
    }

    for (QProcess** process : {&mainProcess, &subProcess}) {
        if (*process) {
            (*process)->setProperty(endedByViewerProperty, true);
            (*process)->kill();
            (*process)->deleteLater();
            *process = nullptr;
        }
    }

    if (documents.isEmpty()) return;
    QDir korv(engine::tempFolderIn(documents));
    const QStringList files =
        korv.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString& file : files) korv.remove(file);
}

// A command goes only to a port that a socket of the viewer's own user holds:
// what another user's socket receives there (capture paths among it) is none
// of its business.
void Velmor_MediaPlayer::sendToFrontPlayer(const QString& command, const QByteArray& moment) {
    if (platform::isOwnUsersPort(QHostAddress(QHostAddress::LocalHost), engine::frontCommandPort))
        frontCommandSocket->writeDatagram(engine::datagram(command, moment),
                                          QHostAddress(QHostAddress::LocalHost),
                                          engine::frontCommandPort);
}

void Velmor_MediaPlayer::sendToRearPlayer(const QString& command, const QByteArray& moment) {
    if (platform::isOwnUsersPort(QHostAddress(QHostAddress::LocalHost), engine::rearCommandPort))
        rearCommandSocket->writeDatagram(engine::datagram(command, moment),
                                         QHostAddress(QHostAddress::LocalHost),
                                         engine::rearCommandPort);
}

void Velmor_MediaPlayer::showEvent(QShowEvent* event) {
    // After an engine left full size the engines come back quickly; after a
    // normal restore the window gets time to settle first.
    if (silentChange) {
        silentChange = false;
        playerShowTimer->start(100);
    } else {
        playerShowTimer->start(1000);
    }
    // The map's data and page are readied a second later, once the window
    // has settled.
    if (!mapWarmUp) mapWarmUp = new MapWarmUp(this, mapLanguage(), 1000);
    QMainWindow::showEvent(event);
}

void Velmor_MediaPlayer::hideEvent(QHideEvent* event) {
    if (silentChange) {
        // Only the engine that is not at full size hides.
        silentChange = false;
        if (mainFullSize) sendToRearPlayer(engine::hide());
        if (subFullSize) sendToFrontPlayer(engine::hide());
    } else {
        // Both hold the picture of one moment, and go on together at "show".
        sendToPlayers(engine::hide());
    }
    QMainWindow::hideEvent(event);
}
