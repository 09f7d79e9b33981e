#pragma once

#include <QDialog>

#include "ui_adjust_popup.h"

class QCloseEvent;
class QUdpSocket;

// Brightness and contrast of the video, each on a slider from 0 to 100 (50 is
// neutral). The main window wires the sliders and the "Default" button to its
// own slots, which send the values to the playing engines. Closing the window
// with its close button cancels: the values of the moment of opening are put
// back and sent to both engines. "OK" and Escape keep the new values.
class adjust_popup : public QDialog {
    Q_OBJECT

public:
    explicit adjust_popup(QWidget* parent);
    ~adjust_popup() override;

    // One command datagram to the front engine (port 4444) or the rear engine
    // (port 5555) on the local host.
    void sendToFrontPlayer(const QString& command);
    void sendToRearPlayer(const QString& command);

    // Retranslates the form and shows the slider values again.
    void updateValueLabels();

public slots:
    // Makes every later close request fail.
    void adjustClose();

protected:
    void closeEvent(QCloseEvent* event) override;

public:
    // Slider values at the moment the pop-up was opened, set by its opener;
    // a close through the close button restores them.
    int storedBrightness = 50;
    int storedContrast = 50;
    Ui_adjustVideo_dialog ui;

private:
    bool closeBlocked;
    QUdpSocket* frontSocket;
    QUdpSocket* rearSocket;
};
