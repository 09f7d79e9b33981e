#pragma once

#include <QString>
#include <QWidget>

#include "ui_gps_view.h"

class parsingThread;

// The speed panel: the car's speed of the current second in whole km/h, and
// the matching position for the map while the map is open. It draws at the
// main window's time updates, one sample a second of play.
class gps_view : public QWidget {
    Q_OBJECT

public:
    // Connects the parent's selectFile, updateTimeinfo and sendCurFrameIndx
    // signals and the parser's GPS completion signal to this panel.
    gps_view(QWidget* parent, parsingThread* parser);

    // The current sample as "latitude,longitude,speed" (for example
    // "+37.274874,+127.080403,61"), or ",," when there is none.
    QString currentGpsText() const;

    int currentSampleIndex() const { return sampleIndex; }

public slots:
    void selectFile(QString path);
    void parsingDatacomplete();
    void sendCurrentFrameIndx(int frame);
    void updateTimeinfo(long current, long total);
    void isMapView(bool open);

signals:
    // The position for the map; this panel always sends reset = false, and
    // (0, 0) once after a new recording was chosen, before its data are ready.
    void passDataToMap(bool reset, float latitude, float longitude);
    // For the map's reset; this panel never emits it.
    void sendSignalResetData();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Ui::gps_view ui;
    parsingThread* parser;
    int sampleIndex = 0;
    bool dataReady = false;
    bool timeUpdated = false;
    bool mapOpen = false;
    bool resetPending = true;
};
