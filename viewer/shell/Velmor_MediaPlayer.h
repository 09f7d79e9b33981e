#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <array>
#include <functional>
#include <memory>

#include "FileHandleThread.h"
#include "PlaybackRules.h"
#include "PlayerState.h"
#include "PlaylistEntry.h"
#include "geometry/LayoutTables.h"
#include "platform/EngineProcess.h"
#include "platform/InstanceLock.h"
#include "platform/RemovableDrive.h"
#include "settings/CameraConfig.h"
#include "ui_Copy_Setup_dialog.h"
#include "ui_Velmor_MediaPlayer.h"
#include "ui_helpDialog.h"
#include "ui_setup_viewer_velmor2_dialog.h"

class DialogsAboveEngines;
class FileHandleThread;
class MapWarmUp;
class QCloseEvent;
class QDialog;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QEvent;
class QHideEvent;
class QKeyEvent;
class QMouseEvent;
class QResizeEvent;
class QShowEvent;
class QTableWidget;
class QTableWidgetItem;
class QTimer;
class QUdpSocket;
class adjust_popup;
class gps_view;
class gsensor_view;
class loading_popup;
class map_viewer;
class parsingThread;
class report_viewer;

// The viewer's main window: the frameless form with both video areas, the
// transport bar and the recording lists. Exactly one instance runs; it deletes
// itself when closed.
//
// One block per concern, each named after the source file that implements it.
// All of it runs on the GUI thread. The data members in the open are the ones
// several concerns share (the tests arrange and read the window's state through
// them too); what one concern alone keeps is private to it.
class Velmor_MediaPlayer : public QMainWindow {
    Q_OBJECT

    // ---- Start-up, shared state, ending: Velmor_MediaPlayer.cpp
public:
    Velmor_MediaPlayer(QWidget* parent, Qt::WindowFlags flags, int channelCount);
    ~Velmor_MediaPlayer() override;

    // True when another viewer was already running at construction; the window
    // has then closed itself and the program ends without showing it.
    bool isDuplicateInstance() const { return duplicateInstance; }

    // Removes the display copies, ends both engine processes and removes the
    // files (not the folders) of the temporary folder.
    void cleanupTempFiles();

    Ui_QuarnixClass ui;

    QIcon playIcon, pauseIcon;
    QIcon playPressedIcon, pausePressedIcon, stopIcon, stopPressedIcon, nextIcon, nextPressedIcon,
        prevIcon, prevPressedIcon;
    QIcon listTabOffIcon, listTabOnIcon, mapTabOffIcon, mapTabOnIcon, allTabOffIcon, allTabOnIcon,
        alwaysTabOffIcon, alwaysTabOnIcon, eventTabOffIcon, eventTabOnIcon, userTabOffIcon,
        userTabOnIcon;
    QIcon soundOnIcon, soundOffIcon;
    QIcon maxIcon, minIcon;

    int channelCount = 0;
    // Recording per channel slot (0 front, 1 rear); "" means the channel is idle.
    QString channelFile[4];
    QString tempFolder;

    QUdpSocket* positionReportSocket = nullptr;
    QUdpSocket* stateReportSocket = nullptr;
    QUdpSocket* frontCommandSocket = nullptr;
    QUdpSocket* rearCommandSocket = nullptr;
    platform::EngineProcess* mainProcess = nullptr;
    platform::EngineProcess* subProcess = nullptr;

    // Telemetry: the reader of the recording's data and its two panels.
    parsingThread* sensorParser = nullptr;
    gsensor_view* gsensorView = nullptr;
    gps_view* gpsView = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The telemetry reader and its two panels.
    void initTelemetryPanels();
    // With a moment (engineTickCount, as text), the command carries when it
    // was sent after a NUL.
    void sendToFrontPlayer(const QString& command, const QByteArray& moment = QByteArray());
    void sendToRearPlayer(const QString& command, const QByteArray& moment = QByteArray());

    QTimer* playerShowTimer = nullptr;
    bool duplicateInstance = false;
    // Held while this viewer runs; a second viewer cannot take it.
    platform::InstanceLock instanceLock;
    // Keeps every other window of the viewer above the engine windows.
    DialogsAboveEngines* dialogsAboveEngines = nullptr;

    // ---- Playback, the engines and their reports: Velmor_MediaPlayerPlayback.cpp
public:
    void playFileAt(int row);
    void showLoadingPopup();
    void closeLoadingPopup();
    void disableControls();
    void setControlsEnabled(bool on);

    FFMPEG_STATE playerState = FFMPEG_STATE(0);
    bool loadPending = false;
    bool currentIsMp4 = false;
    bool endOfList = false;
    bool pausedByViewer = false;
    bool syncOnResume = false;
    bool soundMuted = false;
    // A volume set while the engines did not play, sent when they play again.
    bool volumePending = false;
    int frameTotal = 0;
    qint64 durationUs = 0;
    // Position the next reports should be near after a seek or single step,
    // and how many reports far from it may still be dropped.
    playback::PositionReportFilter reportFilter;
    // The next hide/show is caused by an engine entering/leaving full size.
    bool silentChange = false;
    bool mainFullSize = false;
    bool subFullSize = false;

    QTimer* timeUpdateTimer = nullptr;
    FileHandleThread* dispFileThread = nullptr;
    adjust_popup* adjustPopup = nullptr;
    loading_popup* loadingPopup = nullptr;

signals:
    void selectFile(QString path);
    void makeDispFile(QStringList files);
    void sendCurFrameIndx(int frame);
    void sendSignalResetData();
    void loadingPopupClose();
    void hideSilent();
    void showSilent();

public slots:
    void stateChanged(FFMPEG_STATE newState, FFMPEG_STATE oldState);
    void makeDispFileComplete(FileHandleThread::CopyResult front = FileHandleThread::Copied,
                              FileHandleThread::CopyResult rear = FileHandleThread::Copied);
    void silentHide();
    void silentShow();
    void player_close();
    void playerShow();
    void processPendingDatagramsFromBasicPlayerWithTime();
    void processPendingDatagramsFromBasicPlayerWithState();
    void readMainProcessLog();
    void mainProcessFinished(int exitCode, QProcess::ExitStatus status);
    void readSubProcessLog();
    void subProcessFinished(int exitCode, QProcess::ExitStatus status);

private:
    // Makes the command sockets and binds the report sockets; returns the
    // report ports another program holds.
    QStringList bindReportSockets();
    // Creates the copy thread and the picture pop-up and wires the playback
    // slots to the controls, timers, sockets and the copy thread.
    void initPlayback();
    void initAdjustSliders();
    void sendToPlayers(const QString& command);
    // What the user is told when another user holds an engine's command port.
    QString portHeldText(int port) const;
    platform::EngineProcess* startEngine(bool mainEngine);
    // Starts the engine of each channel that has a recording on the display
    // copies at `paths`; each starts held at its first picture.
    void launchEngines(const playback::DisplayPaths& paths);
    void endEngine(platform::EngineProcess*& process);
    // Both, the front one first; each is waited for.
    void endEngines();
    // Engines that end on their own, and the values a new engine needs.
    void sendStartValues();
    void waitForCommandPort(platform::EngineProcess* process, quint16 port);
    // Engines start held at their first picture; both are started at one
    // moment once each has it ready, has ended, or the wait ran out, and not
    // before the copies are done.
    void startHeldEngines();
    void startHeldEnginesWhenReady();
    void engineFinished(platform::EngineProcess*& process, int exitCode,
                        QProcess::ExitStatus status);
    void enginesEndedOnTheirOwn(int generation);
    void endOfRecording(int lastFrame);
    static constexpr const char* endedByViewerProperty = "velmorEndedByViewer";
    static constexpr const char* engineGenerationProperty = "velmorEngineGeneration";

    struct EngineRun {
        // The display copies handed to the engines.
        QString mainDisplayPath;
        QString subDisplayPath;
        // Counts engine starts, so that news of an engine from an earlier
        // recording is told apart; and whether the front engine of the
        // current one ended with a failure.
        int generation = 0;
        bool frontFailed = false;
        int frontExitCode = 0;
        // The end of the recording in play has been handled: both engines
        // report it, and reports still on their way must not end it twice
        // (which would skip the next recording) nor move the time back.
        bool recordingEnded = false;
        // The engines are held at their first picture, and those still to
        // report it ready.
        bool held = false;
        bool frontAwaited = false;
        bool rearAwaited = false;
        // The newest burst of requests to get in step: when it was answered
        // and how many requests it has had (one per engine at most).
        QElapsedTimer syncAnswered;
        int syncRequests = 0;
        // The engines were started with the copies' request, on these paths,
        // and wait for their copies.
        bool launchedWithCopies = false;
    } engineRun;

    // ---- Transport, seek, speed, step and sync: Velmor_MediaPlayerTransport.cpp
public:
    bool pauseIfPlaying();
    void waitWithEvents(int ms);
    void startNextPlayTimer();
    void updateSpeedIndicator();

    bool autoPause = true;
    int playSpeed = 1;
    int stateBeforeSeek = 0;
    int currentFrameIndex = 0;
    QTimer* nextPlayTimer = nullptr;

signals:
    void updateTimeinfo(long positionMs, long durationMs);

public slots:
    void rewind();
    void forward();
    void updateTime();
    void playPause();
    void stop();
    void playSpeedUpControl();
    void playSpeedDownControl();
    void playOneShot();
    void seek(int64_t ms);
    void nextPlay();
    void soundOnOff();
    void adjustVideoQuality();
    void brightnessValueChanged();
    void brightnessSliderMoved(int value);
    void contrastValueChanged();
    void contrastSliderMoved(int value);
    void setDefaultValue();
    void sendCurrentFrameIndx(int frame);
    void seekSliderValueChanged();
    void seekSliderPressed();
    void volumeSliderValueChanged(int value);
    void makeSyncOp();

private:
    void initTransportControls();

    // ---- Scan and tables: Velmor_MediaPlayerScan.cpp, Velmor_MediaPlayerTables.cpp
public:
    // The folder choice after the dialog: checks the folder, gives a new card
    // its default configuration, scans the recordings and fills the tables.
    void openRecordingFolder(const QString& path);
    void clearPlaylists();
    // Appends the recordings under the folder to the lists; returns how many
    // front recordings it had to leave out because their names (or their
    // folder's) are not valid text.
    int scanRecordingDirectory(const QString& path);
    void setupTableColumns();
    void selectCurrentRow();
    // True when row `row` of category `categoryIndex` is on disk; otherwise
    // the "file not exist!!!" warning is shown and the caller changes nothing.
    bool recordingPlayable(int categoryIndex, int row);
    // The video areas' line that says to open a recording folder: in the
    // current language, and shown only while no recording folder is open.
    void showIntroHints();

    // The listed recordings. Category indexes: 0 all, 1 always, 2 event, 3 user.
    // The j-th entry of category c in playlistEntries and element j of
    // categoryPaths[c - 1] name the same file.
    QList<PlaylistEntry> playlistEntries;
    QStringList categoryPaths[6];
    int categoryCounts[5] = {};
    int displayedCategory = 0;  // table on show
    int currentCategory = 0;    // list that plays
    int currentIndex = 0;       // row that plays within currentCategory
    int selectedRow = 0;
    QString selectedFilePath;
    bool recordingFolderOpen = false;  // a recording folder was chosen and scanned

    // Which drive holds a chosen folder; replaceable so that tests can stand
    // in for a memory card.
    std::function<platform::DriveInfo(const QString&)> driveProbe = [](const QString& path) {
        return platform::driveOf(path);
    };

public slots:
    void openFile();
    void selectPlayListAll(QTableWidgetItem* item);
    void selectPlayListConst(QTableWidgetItem* item);
    void selectPlayListEvent(QTableWidgetItem* item);
    void selectPlayListUser(QTableWidgetItem* item);
    void selectPlayListAllstatus(QTableWidgetItem* item);
    void selectPlayListConstantstatus(QTableWidgetItem* item);
    void selectPlayListEventstatus(QTableWidgetItem* item);
    void selectPlayListUserstatus(QTableWidgetItem* item);
    void allListButtonClicked();
    void alwaysListButtonClicked();
    void eventListButtonClicked();
    void userListButtonClicked();

private:
    void initTables();
    void prepareCard(const QString& path);
    void fillPlaylistTables();
    QTableWidget* categoryTable(int categoryIndex) const;
    void showCategoryTable(int categoryIndex);
    void playRowOf(int categoryIndex, QTableWidgetItem* item, bool styleFirst);
    void selectRowOf(int categoryIndex, QTableWidgetItem* item);
    void markPlayingRow(int categoryIndex, int row);

    struct Tables {
        // What the tables show, so that a resize does not make the cells again.
        bool filled = false;
        QList<PlaylistEntry> filledEntries;
        int filledCounts[4] = {};
        // The row marked because it plays, not because the user picked it; it
        // loses the mark when another recording plays. -1: none.
        int playMarkCategory = -1;
        int playMarkRow = -1;
    } tables;

    // ---- Frameless window, keys and drops: Velmor_MediaPlayerWindow.cpp
public:
    // Position that a double-click in the title band restores.
    void setNormalPosition(int x, int y);
    bool isInTitleArea(int x, int y) const;
    void movePlayersTo();
    void resizePlayers();

    QPoint normalPos;

public slots:
    void showSizeChange();
    void playPauseButtonPressed();
    void playPauseButtonReleased();
    void rewindButtonPressed();
    void rewindButtonReleased();
    void forwardButtonPressed();
    void forwardButtonReleased();
    void stopButtonPressed();
    void stopButtonReleased();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void initFramelessWindow();
    // Dragging by the title band.
    struct TitleDrag {
        bool dragActive = false;
        QPoint pressWindowPos;
        QPoint pressGlobalPos;
        playback::DragMoveCounter dragMoveCounter;
    } titleDrag;

    // ---- Map and list tabs: Velmor_MediaPlayerMap.cpp
public:
    // The panel, valid once created (mapViewOpen says it is open).
    map_viewer* mapView = nullptr;
    bool mapViewOpen = false;
    // Readies the map tab's first opening; made at the first show.
    MapWarmUp* mapWarmUp = nullptr;

signals:
    void isMapView(bool open);

public slots:
    void playListButtonClicked();
    void mapListButtonClicked();
    void startMAP();
    void mapViewClosed();

protected:
    // Closes the map panel with the window.
    void closeEvent(QCloseEvent* event) override;

private:
    // The list and map tabs: the list on show, the two tab buttons wired.
    void initMapTab();

    // ---- Snapshot and accident report: Velmor_MediaPlayerReport.cpp
public:
    QStringList collectReportData();
    QString accidentDateFromFileName(QString path);
    bool isReportDataValid(QStringList data);
    bool writeReportHtml(QString imagePath, QStringList data);
    void openReportViewer(QString imagePath);
    // The front engine's capture report: completes a snapshot or a report.
    void captureCompleted();

    bool snapshotPending = false;
    bool reportPending = false;
    QString reportImagePath;
    QStringList reportData;
    report_viewer* reportView = nullptr;

public slots:
    void jpegInvert();
    void printReport();

private:
    void initReport();
    // Asks each engine that plays to save its picture of this moment.
    void captureChannels(const QString& front, const QString& rear);
    QString currentRecordingName() const;
    bool channelPicturesUsable(const QString& front, const QString& rear);
    bool replaceAllowed(const QStringList& paths);
    bool waitForCapture(const QString& path, const QDateTime& previousWrite);

    // Front file of the pending snapshot and its modification time before the
    // capture (invalid when it did not exist): only a file written anew counts.
    struct Snapshot {
        QString imagePath;
        QDateTime previousWrite;
    } snapshot;

    // ---- Help and copy dialogs, backup copy: Velmor_MediaPlayerCopy.cpp
public:
    // Copies the chosen files of every row selected in the table on show into
    // the backup folder; false as soon as one copy fails or is aborted.
    bool copySelectedFiles(const QString& backupDir);

    QDialog* helpDlg = nullptr;
    std::unique_ptr<Ui_helpDialog> helpDlgUi;
    QDialog* copyDlg = nullptr;
    std::unique_ptr<Ui_Copy_Setup_dialog> copyDlgUi;
    // The copy dialog's boxes as last confirmed with its copy button.
    bool copyFront = true;
    bool copyRear = true;
    bool copyGps = true;
    QString lastBackupDir;

public slots:
    void fileCopyButtonClicked();
    void copy_setup_open();
    void cancel_copy();
    void ok_copy();
    void webLinkActivated(const QString& link);

private:
    void initHelpAndCopyDialogs();
    // The help form's texts that its rich text cannot translate itself.
    void applyHelpTexts();

    // ---- Settings: Velmor_MediaPlayer{Settings,Config,Clock}.cpp
public:
    void setDefaultConfig();
    bool writeDefaultConfig(const QString& path);
    // readConfig finds the card, reads its file into cameraConfig and fills the
    // form (1), or shows the not-found message (-1). writeConfig saves
    // cameraConfig over the card's file and says how it went.
    int readConfig();
    void writeConfig();
    // The version for the help dialog: the first configuration file on the
    // removable drives, else on any other drive, each in drive order. 1 with
    // the file's version (or version unchanged for a file without lines), -1
    // when no drive holds one.
    int findConfigVersion(QString& version);
    // Puts that version into the help form: 1 when a file was read, 0 when no
    // drive holds one (the label is then emptied, so no old card's version shows).
    int readConfigVersion();
    void fillSettingsForm();
    int timeZoneIndexOfCode(int code) const;

    CameraConfig cameraConfig;
    QDialog* setupDlg = nullptr;
    std::unique_ptr<Ui_setup_viewer_velmor2_dialog> setupDlgUi;
    // The mounted drives in the order they are searched for the card
    // (replaceable like driveProbe).
    std::function<QStringList()> mountedDrives = [] { return platform::mountPointsInDriveOrder(); };
    // Closes the help dialog 10 s after its last opening; made on first use.
    QTimer* helpCloseTimer = nullptr;

public slots:
    void help_viewer_open();
    void help_viewer_close();
    void setup_viewer_open();
    void save_cfg();
    void cancel_cfg();
    void audio_changed_ch0();
    void quality_changed_ch0();
    void recordtime_changed();
    void osd_changed();
    void osdcolor_changed();
    void settime_changed();
    void datetime_changed();
    void sensitivity_changed();
    void gps_changed();
    void countrycode_changed();
    void mirror_changed();
    void eventbeep_changed();
    void format_changed();
    void beeplevel_changed();
    void md_changed_ch0();
    void dst_changed();
    void dst_from_date_changed();
    void dst_to_date_changed();
    int getBiasedTimeGap();

private:
    // Builds the form and wires it and the settings button; fills the clock
    // controls of the form.
    void initSettingsDialog();
    void fillClockControls();
    void fillDstControls();

    // ---- Languages and retranslation: Velmor_MediaPlayerLanguage.cpp
public:
    // Chooses the start-up language from the translation files beside the
    // program and the system locale, and makes the buttons of the languages
    // found available.
    void initLanguage();
    // Switches to a language code ("ko", "en", "ja"); the language change that
    // follows retranslates the forms.
    void switchLanguage(const QString& code);
    // Loads a translation file of the program's folder into a translator and
    // installs it only when it loaded.
    void reloadTranslator(QTranslator& translator, const QString& fileName);
    // Shows the pictures with words of the current language.
    void applyLanguageImages();
    // Style sheet of the map panel's error picture in the current language.
    QString mapErrorLabelStyle() const;
    // Language of a new map panel: the current one where a map page exists for
    // it, otherwise English, the language of the built-in texts.
    QString mapLanguage() const;

    // Folder searched for the translation files: the program's own folder,
    // unless a test stands in another one before it builds a window.
    static std::function<QString()> programFolderProbe;

    QTranslator appTranslator;
    QTranslator qtTranslator;
    QString currentLanguage;   // "ko", "en", "ja"; empty until start-up chose one
    QString previousLanguage;  // before the last switch; "ko" is the look as built

public slots:
    void korButtonClicked();
    void engButtonClicked();
    void jpnButtonClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void loadTranslations(const QString& code);
    void makeLanguageAvailable(const QString& code);
    QPushButton* languageButton(const QString& code) const;
    void languageButtonClicked(const QString& code);
    void retranslateForms();
    void retranslateSettingsForm();
    // The dialogs' buttons and date fields get a smaller font where their
    // text would not show whole in the form's size.
    void fitDialogTexts();

    QString appDirPath;

    // ---- Layout for every window size: Velmor_MediaPlayerLayout.cpp
protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void initLayout();
    void applyLayoutTable(int tableIndex, int deltaWidth, int deltaHeight, int refWidth,
                          int refHeight);
    void scaleLayout(int deltaWidth, int deltaHeight, int refWidth, int refHeight);

    // The widgets that the layout tables describe, in table row order.
    std::array<QWidget*, layoutWidgetCount> layoutWidgets{};
};
