#include "gsensor_view.h"

#include <QPolygon>
#include <QResizeEvent>

#include "PanelArithmetic.h"
#include "TelemetryLog.h"
#include "parsingThread.h"

namespace {

// The graph's frame in base coordinates.
constexpr int graphLeft = 26;
constexpr int graphMiddle = 61;
constexpr int graphTop = 43;
constexpr int graphBottom = 113;
// Every this many-th sample is drawn.
constexpr int graphStep = 30;

const QColor axisColours[3] = {QColor(209, 78, 83), QColor(96, 173, 58), QColor(69, 161, 219)};
const QColor cursorColour(0, 255, 255);

}  // namespace

gsensor_view::gsensor_view(QWidget* parent, parsingThread* parser)
    : QWidget(parent), parser(parser) {
    qCDebug(telemetryLog) << "gsensor_view creator !!";
    ui.setupUi(this);
    connect(parent, SIGNAL(selectFile(QString)), this, SLOT(selectFile(QString)));
    connect(parent, SIGNAL(updateTimeinfo(long, long)), this, SLOT(updateTimeinfo(long, long)));
    connect(parent, SIGNAL(sendCurFrameIndx(int)), this, SLOT(sendCurrentFrameIndx(int)));
    connect(parser, SIGNAL(parsingGSENSDatacomplete()), this, SLOT(parsingDatacomplete()));
}

void gsensor_view::setKeepRatio(bool keep) { keepRatio = keep; }

void gsensor_view::selectFile(QString) { dataReady = false; }

void gsensor_view::parsingDatacomplete() { dataReady = true; }

void gsensor_view::sendCurrentFrameIndx(int frame) {
    sampleIndex = telemetry::sampleIndexOf(frame);
}

void gsensor_view::updateTimeinfo(long current, long total) {
    if (total > 0) cursorX = scaledX(double(telemetry::cursorBaseX(current, total)));
    timeUpdated = true;
    update();
}

void gsensor_view::resizeEvent(QResizeEvent* event) {
    if (!keepRatio || event->oldSize().isEmpty()) {
        shrinkX = telemetry::shrinkOf(telemetry::panelBaseWidth, event->size().width());
        shrinkY = telemetry::shrinkOf(telemetry::panelBaseHeight, event->size().height());
    }
    QWidget::resizeEvent(event);
}

int gsensor_view::scaledX(double x) const {
    return telemetry::scaledCoordinate(x, shrinkX, width() - 1);
}

int gsensor_view::scaledY(double y) const {
    return telemetry::scaledCoordinate(y, shrinkY, height() - 1);
}

void gsensor_view::paintEvent(QPaintEvent*) {
    painter.begin(this);
    QFont font = painter.font();
    const qreal points = font.pointSizeF();
    if (points > 0)
        font.setPointSize(telemetry::clampedInt(points - points * shrinkY / 2, 1, 4096));
    painter.setFont(font);

    if (dataReady && timeUpdated) {
        timeUpdated = false;
        QPen pen(Qt::SolidLine);
        pen.setWidth(1);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);

        const QList<float> axes[3] = {parser->gsensorX(), parser->gsensorY(), parser->gsensorZ()};
        for (int a = 0; a < 3; ++a) {
            const QList<float>& values = axes[a];
            const int n = values.size();
            if (n == 0) continue;
            pen.setColor(axisColours[a]);
            painter.setPen(pen);
            QPolygon curve;
            curve.reserve(1 + (n + graphStep - 1) / graphStep);
            curve << QPoint(scaledX(graphLeft), scaledY(graphMiddle));
            for (int t = 0; t < n; t += graphStep)
                curve << QPoint(scaledX(double(telemetry::graphPointX(t, n))),
                                scaledY(telemetry::graphPointY(values.at(t))));
            painter.drawPolyline(curve);
        }

        const int n = axes[2].size();
        const int reading = telemetry::gsensorIndexOf(sampleIndex);
        if (telemetry::showsSample(reading, n) && reading < axes[0].size() &&
            reading < axes[1].size()) {
            const int baseline = telemetry::clampedInt(double(22 - 22 * shrinkY), 0, height());
            const struct {
                const char* format;
                float value;
                float x;
            } texts[3] = {{"X:%+0.4f", axes[0].at(reading), 216 - 272 * shrinkX},
                          {"Y:%+0.4f", axes[1].at(reading), 246 - 305 * shrinkX},
                          {"Z:%+0.4f", axes[2].at(reading), 276 - 340 * shrinkX}};
            for (int a = 0; a < 3; ++a) {
                painter.setPen(axisColours[a]);
                const int x = telemetry::clampedInt(double(texts[a].x), 0, width());
                painter.drawText(QPoint(x, baseline),
                                 QString::asprintf(texts[a].format, double(texts[a].value)));
            }
        }

        pen.setColor(cursorColour);
        painter.setPen(pen);
        const int x = n > 0 ? cursorX : scaledX(graphLeft);
        painter.drawLine(x, scaledY(graphTop), x, scaledY(graphBottom));
    }
    painter.end();
}

QString gsensor_view::currentGSensorText() const {
    if (!dataReady) return QStringLiteral(",,");
    const QList<float> x = parser->gsensorX();
    const QList<float> y = parser->gsensorY();
    const QList<float> z = parser->gsensorZ();
    const int reading = telemetry::gsensorIndexOf(sampleIndex);
    if (!telemetry::showsSample(reading, x.size()) || reading >= y.size() || reading >= z.size())
        return QStringLiteral(",,");
    return QString::asprintf("%+0.4f,%+0.4f,%+0.4f", double(x.at(reading)), double(y.at(reading)),
                             double(z.at(reading)));
}
