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
#include "FileHandleThread.h"
#include "IntroHint.h"
#include "ViewerFonts.h"
#include "ViewerResources.h"
#include "ViewerTimings.h"
#include "msg_popup.h"
#include "platform/DocumentsFolder.h"
#include "platform/EngineCommands.h"
#include "platform/EngineLink.h"
#include "platform/UdpPortOwner.h"
#include "telemetry/MapWarmUp.h"
#include "telemetry/gps_view.h"
#include "telemetry/gsensor_view.h"
#include "telemetry/parsingThread.h"

Velmor_MediaPlayer::Velmor_MediaPlayer(QWidget* parent, Qt::WindowFlags flags, int channels)
    : QMainWindow(parent, flags) {
    initViewerResources();
    initViewerFonts();

    ui.setupUi(this);
    ui.langButton->hide();
    initLanguage();
    initLayout();
    initFramelessWindow();

    playerShowTimer = new QTimer(this);
    playerShowTimer->setSingleShot(true);

    const QString documents = platform::documentsFolder();
    QDir(documents).mkdir(QLatin1String(engine::tempFolderName));
    tempFolder = engine::tempFolderIn(documents);

    channelCount = channels;

    initTransportControls();
    initTelemetryPanels();
    initMapTab();
    initHelpAndCopyDialogs();

    if (channelCount == 2) {
        ui.main_widget->setVisible(true);
        ui.sub_widget->setVisible(true);
    }

    initTables();
    initSettingsDialog();
    fitDialogTexts();

    for (int channel = 0; channel < channelCount && channel < 4; ++channel)
        channelFile[channel].clear();

    const QStringList takenPorts = bindReportSockets();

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

// Telemetry. The reader comes first, so that its selectFile slot runs before
// the panels' slots for the same signal.
void Velmor_MediaPlayer::initTelemetryPanels() {
    sensorParser = new parsingThread(this);
    gsensorView = new gsensor_view(this, sensorParser);
    gpsView = new gps_view(this, sensorParser);
    ui.gsensor_verticalLayout->addWidget(gsensorView);
    ui.gps_verticalLayout_3->addWidget(gpsView);
    gsensorView->setVisible(true);
    gpsView->setVisible(true);
}

Velmor_MediaPlayer::~Velmor_MediaPlayer() {
    // The engines' finished signals must not reach a window being destroyed.
    for (auto* process :
         findChildren<platform::EngineProcess*>(QString(), Qt::FindDirectChildrenOnly))
        process->disconnect(this);
    // A copy still running would write into the folder that is emptied below.
    if (dispFileThread) dispFileThread->finishPass();
    // A second instance never touched the temporary folder, which belongs to the
    // viewer that runs; it leaves it alone on the way out too.
    if (!duplicateInstance) cleanupTempFiles();
    for (platform::EngineProcess** process : {&mainProcess, &subProcess}) {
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

    for (platform::EngineProcess** process : {&mainProcess, &subProcess}) {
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
        playerShowTimer->start(timing::enginesShowAfterFullSizeMs);
    } else {
        playerShowTimer->start(timing::enginesShowAfterRestoreMs);
    }
    // The map's data and page are readied a second later, once the window
    // has settled, and so are the native windows of the video areas, which
    // the engines go over: the first recording played does not wait for them.
    if (!mapWarmUp) {
        mapWarmUp = new MapWarmUp(this, mapLanguage(), timing::mapWarmUpDelayMs);
        QTimer::singleShot(timing::mapWarmUpDelayMs, this, [this] {
            ui.main_widget->winId();
            ui.sub_widget->winId();
        });
    }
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
