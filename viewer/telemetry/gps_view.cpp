/*
 * The speed panel's code. The parent window's file choice, frame index and time updates, and the
 * parser's GPS completion, each set state here that paintEvent reads. A new file clears dataReady
 * and arms resetPending. A frame index is turned into a sample index. A time update sets
 * timeUpdated and schedules a paint. Only a paint with data ready and a pending time update draws
 * the speed and passes the position to the map. currentGpsText reads the same sample for text
 * output.
 */
#include "gps_view.h"

#include <QPainter>

#include "PanelArithmetic.h"
#include "TelemetryValues.h"
#include "parsingThread.h"

gps_view::gps_view(QWidget* parent, parsingThread* parser) : QWidget(parent), parser(parser) {
    ui.setupUi(this);
    // By name: the panel follows whichever window builds it and sends these.
    connect(parent, SIGNAL(selectFile(QString)), this, SLOT(selectFile(QString)));
    connect(parent, SIGNAL(updateTimeinfo(long, long)), this, SLOT(updateTimeinfo(long, long)));
    connect(parent, SIGNAL(sendCurFrameIndx(int)), this, SLOT(sendCurrentFrameIndx(int)));
    connect(parser, &parsingThread::parsingGPSDatacomplete, this, &gps_view::parsingDatacomplete);
}

void gps_view::selectFile(QString) {
    dataReady = false;
    // Until the data are ready, the next paint sends (0, 0) to the map once.
    resetPending = true;
}

void gps_view::parsingDatacomplete() { dataReady = true; }

void gps_view::sendCurrentFrameIndx(int frame) { sampleIndex = telemetry::sampleIndexOf(frame); }

void gps_view::updateTimeinfo(long, long) {
    // A paint caused by anything else, such as a resize, finds this false and draws no figure.
    timeUpdated = true;
    update();
}

void gps_view::isMapView(bool open) { mapOpen = open; }

void gps_view::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QFont font = painter.font();
    font.setBold(true);
    // A size of 0 or less leaves the font as it is, and the figure is then not drawn.
    const int pointSize = telemetry::speedFontPointSize(height());
    if (pointSize > 0) font.setPointSize(pointSize);
    painter.setFont(font);
    const QRect textRect = telemetry::speedTextRect(width(), height());

    if (dataReady) {
        // If data arrive before any paint, this cancels the (0, 0) reset.
        resetPending = false;
        // Only a paint that follows a time update draws the figure.
        if (timeUpdated) {
            timeUpdated = false;
            const QList<GpsSample> samples = parser->gpsSamples();
            if (telemetry::showsSample(sampleIndex, samples.size())) {
                const GpsSample& sample = samples.at(sampleIndex);
                int figure = 0;
                if (pointSize > 0 && telemetry::speedFigure(sample.speedKmh, &figure)) {
                    painter.setPen(QColor(188, 188, 188));
                    painter.drawText(textRect, Qt::AlignRight | Qt::AlignBottom,
                                     QString::number(figure));
                }
                // A sample without a position leaves the map where it is.
                if (mapOpen && telemetry::isPosition(sample.latitude, sample.longitude))
                    emit passDataToMap(false, sample.latitude, sample.longitude);
            }
        }
    } else if (resetPending) {
        // The map learns at once that the new recording has no position yet.
        resetPending = false;
        emit passDataToMap(false, 0, 0);
    }
}

QString gps_view::currentGpsText() const {
    const QList<GpsSample> samples = parser->gpsSamples();
    if (!telemetry::showsSample(sampleIndex, samples.size())) return QStringLiteral(",,");
    const GpsSample& sample = samples.at(sampleIndex);
    int figure = 0;
    const QString speed =
        telemetry::speedFigure(sample.speedKmh, &figure) ? QString::number(figure) : QString();
    // Without a usable position the text keeps three fields, for example ",,61".
    const QString position =
        telemetry::isPosition(sample.latitude, sample.longitude)
            ? QString::asprintf("%+0.6f,%+0.6f,", double(sample.latitude), double(sample.longitude))
            : QStringLiteral(",,");
    return position + speed;
}
