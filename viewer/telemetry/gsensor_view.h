#pragma once

#include <QImage>
#include <QList>
#include <QPainter>
#include <QString>
#include <QWidget>

#include "ui_gsensor_view.h"

class parsingThread;

// The G-sensor graph: the three axes of the recording in play as curves over
// the whole recording, a cyan cursor at the play position and the values of
// the current second. It draws at the main window's time updates.
class gsensor_view : public QWidget {
    Q_OBJECT

public:
    // Connects the parent's selectFile, updateTimeinfo and sendCurFrameIndx
    // signals and the parser's G-sensor completion signal to this panel.
    gsensor_view(QWidget* parent, parsingThread* parser);

    // Resizes leave the drawing scale as it is while set (once the panel had
    // a size); the main window's size toggle sets it for an intermediate step.
    void setKeepRatio(bool keep);

    // The values of the current second as "x,y,z" (for example
    // "+0.0123,-0.9876,+0.0040"), or ",," when there are none.
    QString currentGSensorText() const;

    int currentSampleIndex() const { return sampleIndex; }
    int cursorPosition() const { return cursorX; }

public slots:
    void selectFile(QString path);
    void parsingDatacomplete();
    void sendCurrentFrameIndx(int frame);
    void updateTimeinfo(long current, long total);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int scaledX(double x) const;
    int scaledY(double y) const;
    const QImage& curves(const QList<float> (&axes)[3]);

    Ui::gsensor_view ui;
    parsingThread* parser;
    QPainter painter;
    int cursorX = 26;
    int sampleIndex = 0;
    bool dataReady = false;
    bool timeUpdated = false;
    bool keepRatio = false;
    float shrinkX = 0;
    float shrinkY = 0;

    // The curves as last drawn, and what they were drawn from.
    QImage curveLayer;
    QList<float> curveLayerAxes[3];
    QSize curveLayerSize;
    float curveLayerShrinkX = 0;
    float curveLayerShrinkY = 0;
};
