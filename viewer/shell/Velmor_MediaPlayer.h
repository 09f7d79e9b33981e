#pragma once

#include <QIcon>
#include <QMainWindow>
#include <QPoint>
#include <QString>
#include <array>

#include "geometry/LayoutTables.h"
#include "ui_Velmor_MediaPlayer.h"

class QHideEvent;
class QProcess;
class QResizeEvent;
class QShowEvent;
class QTimer;
class QUdpSocket;

// The viewer's main window: the frameless form with both video areas, the
// transport bar and the recording lists. Exactly one instance runs; it deletes
// itself when closed.
class Velmor_MediaPlayer : public QMainWindow {
    Q_OBJECT

public:
    Velmor_MediaPlayer(QWidget* parent, Qt::WindowFlags flags, int channelCount);
    ~Velmor_MediaPlayer() override;

    // Position that a double-click in the title band restores.
    void setNormalPosition(int x, int y);

    // True when another viewer was already running at construction; the window
    // has then closed itself and the program ends without showing it.
    bool isDuplicateInstance() const { return duplicateInstance; }

    // Removes the display copies, ends both engine processes and removes the
    // files (not the folders) of the temporary folder.
    void cleanupTempFiles();

public slots:
    void player_close();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void sendToFrontPlayer(const QString& command);
    void sendToRearPlayer(const QString& command);

    void applyLayoutTable(int tableIndex, int deltaWidth, int deltaHeight, int refWidth,
                          int refHeight);
    void scaleLayout(int deltaWidth, int deltaHeight, int refWidth, int refHeight);

public:
    Ui_QuarnixClass ui;

    QIcon playIcon, pauseIcon;
    QIcon playPressedIcon, pausePressedIcon, stopIcon, stopPressedIcon, nextIcon, nextPressedIcon,
        prevIcon, prevPressedIcon;
    QIcon listTabOffIcon, listTabOnIcon, mapTabOffIcon, mapTabOnIcon, allTabOffIcon, allTabOnIcon,
        alwaysTabOffIcon, alwaysTabOnIcon, eventTabOffIcon, eventTabOnIcon, userTabOffIcon,
        userTabOnIcon;
    QIcon soundOnIcon, soundOffIcon;
    QIcon maxIcon, minIcon;

    // Recording per channel slot (0 front, 1 rear); "" means the channel is idle.
    QString channelFile[4];

    bool autoPause = true;
    int channelCount = 0;
    int playSpeed = 1;

    // The next hide/show is caused by an engine entering/leaving full size.
    bool silentChange = false;
    bool mainFullSize = false;
    bool subFullSize = false;

    QPoint normalPos;

    QTimer* timeUpdateTimer = nullptr;
    QString tempFolder;

    QUdpSocket* positionReportSocket = nullptr;
    QUdpSocket* stateReportSocket = nullptr;
    QUdpSocket* frontCommandSocket = nullptr;
    QUdpSocket* rearCommandSocket = nullptr;

    QProcess* mainProcess = nullptr;
    QProcess* subProcess = nullptr;

private:
    QTimer* playerShowTimer = nullptr;
    bool duplicateInstance = false;

    // The widgets that the layout tables describe, in table row order.
    std::array<QWidget*, layoutWidgetCount> layoutWidgets{};
};
