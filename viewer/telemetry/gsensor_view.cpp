#include "gsensor_view.h"

#include <QFontMetrics>
#include <QLine>
#include <QPolygon>
#include <QResizeEvent>
#include <QVector>
#include <algorithm>
#include <climits>
#include <cmath>

#include "PanelArithmetic.h"
#include "TelemetryValues.h"
#include "parsingThread.h"
#include "platform/ViewerLogging.h"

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

QPen graphPen(const QColor& colour) {
    return QPen(colour, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Equal values, missing ones (NaN) included; lists copied from one another
// share their data and are equal at once.
bool sameValues(const QList<float>& a, const QList<float>& b) {
    if (a.size() != b.size()) return false;
    if (a.isEmpty() || &a.at(0) == &b.at(0)) return true;
    return std::equal(a.begin(), a.end(), b.begin(),
                      [](float x, float y) { return x == y || (std::isnan(x) && std::isnan(y)); });
}

// A value of the current second as its text shows it; empty when missing.
QString valueText(const char* format, float value) {
    return telemetry::isGSensorReading(value) ? QString::asprintf(format, double(value))
                                              : QString();
}

}  // namespace

gsensor_view::gsensor_view(QWidget* parent, parsingThread* parser)
    : QWidget(parent), parser(parser) {
    qCDebug(velmorTelemetryLog) << "gsensor_view creator !!";
    ui.setupUi(this);
    // By name: the panel follows whichever window builds it and sends these.
    connect(parent, SIGNAL(selectFile(QString)), this, SLOT(selectFile(QString)));
    connect(parent, SIGNAL(updateTimeinfo(long, long)), this, SLOT(updateTimeinfo(long, long)));
    connect(parent, SIGNAL(sendCurFrameIndx(int)), this, SLOT(sendCurrentFrameIndx(int)));
    connect(parser, &parsingThread::parsingGSENSDatacomplete, this,
            &gsensor_view::parsingDatacomplete);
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

// The curves change only with the data and the scale, not with the play
// position: they are drawn once into a picture that each paint lays down.
const QImage& gsensor_view::curves(const QList<float> (&axes)[3]) {
    const qreal ratio = devicePixelRatioF();
    if (!curveLayer.isNull() && curveLayerSize == size() && curveLayerShrinkX == shrinkX &&
        curveLayerShrinkY == shrinkY && curveLayer.devicePixelRatioF() == ratio &&
        sameValues(curveLayerAxes[0], axes[0]) && sameValues(curveLayerAxes[1], axes[1]) &&
        sameValues(curveLayerAxes[2], axes[2]))
        return curveLayer;

    curveLayer = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    curveLayer.setDevicePixelRatio(ratio);
    curveLayer.fill(Qt::transparent);
    QPainter layer(&curveLayer);
    for (int a = 0; a < 3; ++a) {
        const QList<float>& values = axes[a];
        const int n = values.size();
        if (n == 0) continue;
        layer.setPen(graphPen(axisColours[a]));
        QPolygon curve;
        curve.reserve(1 + (n + graphStep - 1) / graphStep);
        curve << QPoint(telemetry::curveCoordinate(graphLeft, shrinkX),
                        telemetry::curveCoordinate(graphMiddle, shrinkY));
        // Points that share a pixel column only draw the span between their
        // highest and lowest: first, lowest, highest and last of each column
        // give the very same pixels with far fewer segments.
        int column = INT_MIN, first = 0, low = 0, high = 0, last = 0;
        auto flush = [&] {
            if (column == INT_MIN) return;
            curve << QPoint(column, first);
            if (low != first) curve << QPoint(column, low);
            if (high != low) curve << QPoint(column, high);
            if (last != high) curve << QPoint(column, last);
        };
        for (int t = 0; t < n; t += graphStep) {
            // A missing value has no point; the curve goes on from the last.
            const double pointY = telemetry::graphPointY(values.at(t));
            if (std::isnan(pointY)) continue;
            // Each point where it falls, also beyond the panel, which clips
            // the line: a reading beyond the panel's range is no plateau.
            const int x = telemetry::curveCoordinate(double(telemetry::graphPointX(t, n)), shrinkX);
            const int y = telemetry::curveCoordinate(pointY, shrinkY);
            if (x != column) {
                flush();
                column = x;
                first = low = high = y;
            }
            low = std::min(low, y);
            high = std::max(high, y);
            last = y;
        }
        flush();
        // Line by line, as each point is joined to the one before; a polyline
        // would leave out pixels where its segments meet.
        QVector<QLine> lines;
        lines.reserve(curve.size());
        for (int i = 1; i < curve.size(); ++i) lines.append(QLine(curve[i - 1], curve[i]));
        layer.drawLines(lines);
    }
    curveLayerSize = size();
    curveLayerShrinkX = shrinkX;
    curveLayerShrinkY = shrinkY;
    for (int a = 0; a < 3; ++a) curveLayerAxes[a] = axes[a];
    return curveLayer;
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
        const QList<float> axes[3] = {parser->gsensorX(), parser->gsensorY(), parser->gsensorZ()};
        painter.drawImage(0, 0, curves(axes));

        const int n = axes[2].size();
        const int reading = telemetry::gsensorIndexOf(sampleIndex);
        if (telemetry::showsSample(reading, n) && reading < axes[0].size() &&
            reading < axes[1].size()) {
            const int baseline = telemetry::clampedInt(double(22 - 22 * shrinkY), 0, height());
            const float texts[3] = {216 - 272 * shrinkX, 246 - 305 * shrinkX, 276 - 340 * shrinkX};
            const QString values[3] = {valueText("X:%+0.4f", axes[0].at(reading)),
                                       valueText("Y:%+0.4f", axes[1].at(reading)),
                                       valueText("Z:%+0.4f", axes[2].at(reading))};
            // The three texts start a fixed distance apart; where a text would
            // run into the next one (small windows, a wide stand-in font, a
            // reading of many g), the font is made smaller until each fits
            // before the next, and what still does not fit is cut there.
            const int gap = int(std::min(texts[1] - texts[0], texts[2] - texts[1])) - 2;
            QFont valueFont = painter.font();
            const auto widest = [&valueFont, &values] {
                const QFontMetrics metrics(valueFont);
                int width = metrics.horizontalAdvance(QStringLiteral("X:+0.0000"));
                for (const QString& text : values)
                    width = std::max(width, metrics.horizontalAdvance(text));
                return width;
            };
            while (valueFont.pointSize() > 6 && widest() > gap)
                valueFont.setPointSize(valueFont.pointSize() - 1);
            painter.setFont(valueFont);
            for (int a = 0; a < 3; ++a) {
                if (values[a].isEmpty()) continue;
                const int x = telemetry::clampedInt(double(texts[a]), 0, width());
                const int end =
                    a < 2 ? telemetry::clampedInt(double(texts[a + 1]) - 2, x, width()) : width();
                painter.setClipRect(QRect(x, 0, end - x, height()));
                painter.setPen(axisColours[a]);
                painter.drawText(QPoint(x, baseline), values[a]);
            }
            painter.setClipping(false);
        }

        painter.setPen(graphPen(cursorColour));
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
    return valueText("%+0.4f", x.at(reading)) + QLatin1Char(',') +
           valueText("%+0.4f", y.at(reading)) + QLatin1Char(',') +
           valueText("%+0.4f", z.at(reading));
}
