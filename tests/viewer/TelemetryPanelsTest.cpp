// The speed panel and the G-sensor graph: their arithmetic, and what they
// draw and tell for the data the reader gives them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <climits>
#include <cmath>
#include <limits>

#include "telemetry/PanelArithmetic.h"
#include "telemetry/gps_view.h"
#include "telemetry/gsensor_view.h"
#include "telemetry/parsingThread.h"

using namespace telemetry;

TEST(PanelArithmetic, SpeedPanel) {
    EXPECT_EQ(sampleIndexOf(29), 0);
    EXPECT_EQ(sampleIndexOf(59), 1);
    EXPECT_EQ(sampleIndexOf(60), 2);
    EXPECT_EQ(gsensorIndexOf(sampleIndexOf(60)), 60);

    const struct {
        int index, count;
        bool shown;
    } samples[] = {{0, 10, false}, {0, 11, true}, {10, 11, true}, {11, 11, false}, {-1, 20, false}};
    for (const auto& s : samples)
        EXPECT_EQ(showsSample(s.index, s.count), s.shown) << s.index << " of " << s.count;

    const struct {
        int height, points;
    } fonts[] = {{119, 40}, {100, 31}, {200, 57}, {141, 44}, {75, 11}, {1, 1}, {0, 0}};
    for (const auto& f : fonts) EXPECT_EQ(speedFontPointSize(f.height), f.points) << f.height;

    EXPECT_EQ(speedTextRect(349, 119), QRect(70, 30, 150, 60));
    EXPECT_EQ(speedTextRect(231, 141), QRect(47, 35, 100, 71));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float kmh;
        int figure;  // -1: none
    } speeds[] = {{60.49f, 60}, {60.5f, 61}, {0, 0},    {999.4f, 999}, {999.5f, -1},
                  {-1, -1},     {nan, -1},   {inf, -1}, {-inf, -1},    {1e30f, -1}};
    for (const auto& s : speeds) {
        int figure = -1;
        const bool shown = speedFigure(s.kmh, &figure);
        EXPECT_EQ(shown ? figure : -1, s.figure) << s.kmh;
    }
}

TEST(PanelArithmetic, GSensorGraph) {
    EXPECT_EQ(graphWidthK(730), 322);
    EXPECT_EQ(graphWidthK(731), 311);
    EXPECT_EQ(graphPointX(720, 730), 344);  // the last point drawn
    EXPECT_EQ(graphPointX(720, 731), 332);
    EXPECT_EQ(graphPointX(0, 45), 33);
    EXPECT_EQ(graphPointX(30, 45), 247);
    // Far more samples than an int of (t + 1) * K holds.
    EXPECT_EQ(graphPointX(99999999, 100000000), 337);

    // A reading's point lies where it is computed, also beyond the panel
    // (0..118 at the base size); a value that is no reading has none.
    const struct {
        float value;
        int y;  // at the base size
    } values[] = {{1.0f, 37},  {-1.0f, 85},  {0.99f, 38},  {0, 61},
                  {3.0f, -11}, {-5.0f, 181}, {400, -9539}, {-400, 9661}};
    for (const auto& v : values)
        EXPECT_EQ(curveCoordinate(graphPointY(v.value), 0), v.y) << v.value;
    EXPECT_EQ(curveCoordinate(graphPointY(3.0f), shrinkOf(panelBaseHeight, 238)), -22);
    for (float noReading : {std::numeric_limits<float>::quiet_NaN(), 400.5f, -1e6f, 1e30f,
                            std::numeric_limits<float>::infinity(), -3e38f})
        EXPECT_TRUE(std::isnan(graphPointY(noReading))) << noReading;

    EXPECT_EQ(cursorBaseX(0, 10000), 26);
    EXPECT_EQ(cursorBaseX(5000, 10000), 181);
    EXPECT_EQ(cursorBaseX(10000, 10000), 337);
    EXPECT_GT(cursorBaseX(LONG_MAX, 1), 0);  // no overflow

    // The 1920x1080 layout gives the graph 931 x 141: everything grows.
    const float sx = shrinkOf(panelBaseWidth, 931);
    EXPECT_EQ(scaledCoordinate(26, sx, 930), 69);
    EXPECT_EQ(scaledCoordinate(337, sx, 930), 898);
    EXPECT_EQ(scaledCoordinate(337, shrinkOf(panelBaseWidth, 497), 496), 479);
}

namespace {

// Stands in for the main window: the signals the panels follow.
class Window : public QWidget {
    Q_OBJECT
signals:
    void selectFile(QString path);
    void updateTimeinfo(long current, long total);
    void sendCurFrameIndx(int frame);
};

// A file of the given name and text in a folder of this test; its path.
QString telemetryFile(const QString& name, const QByteArray& text) {
    static QTemporaryDir dir;
    QFile f(dir.path() + "/" + name);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return f.fileName();
}

// A ".korv" file: `gps` GPS lines of the given values, `gsensor` G-sensor
// lines of the given values (x = -1 makes x count the line: 0, 0.001, ...).
QString korv(const QString& name, int gps, const char* gpsValues, int gsensor,
             const char* gsensorValues) {
    QByteArray text;
    for (int i = 0; i < gps; ++i) text += QByteArray("2,0,") + gpsValues + "\n";
    for (int i = 0; i < gsensor; ++i) {
        if (gsensorValues)
            text += QByteArray("1,0,") + gsensorValues + "\n";
        else
            text += "1,0," + QByteArray::number(i / 1000.0, 'f', 3) + ",-0.5,1\n";
    }
    return telemetryFile(name, text);
}

class Panels : public ::testing::Test {
protected:
    void SetUp() override {
        reader = new parsingThread(&window);
        gsensor = new gsensor_view(&window, reader);
        gps = new gps_view(&window, reader);
        window.resize(800, 300);
        gsensor->setGeometry(0, 0, 349, 119);
        gps->setGeometry(0, 150, 349, 119);
        window.show();
    }
    void TearDown() override {
        delete gps;
        delete gsensor;
        delete reader;
    }

    // Plays a recording with that telemetry source: the window names it, and
    // the panels get the reader's completion.
    void play(const QString& source) {
        QSignalSpy done(reader, &parsingThread::parsingGSENSDatacomplete);
        emit window.sendCurFrameIndx(0);
        emit window.selectFile(source);
        if (!source.isEmpty()) {
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return done.count() > 0 && !reader->isRunning(); }, 10000));
        }
        QCoreApplication::processEvents();
    }

    // What a panel shows after the window's next time update.
    QImage shown(QWidget* panel, long position = 0, long duration = 10000) {
        emit window.updateTimeinfo(position, duration);
        return panel->grab().toImage();
    }

    static int count(const QImage& image, QRgb colour, QRect area = QRect()) {
        if (area.isNull()) area = image.rect();
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
        return n;
    }
    static bool at(const QImage& image, int x, int y, QRgb colour) {
        return (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    }

    static constexpr QRgb figure = 0xbcbcbc;  // 188, 188, 188
    static constexpr QRgb red = 0xd14e53;
    static constexpr QRgb green = 0x60ad3a;
    static constexpr QRgb blue = 0x45a1db;
    static constexpr QRgb cyan = 0x00ffff;

    Window window;
    parsingThread* reader = nullptr;
    gsensor_view* gsensor = nullptr;
    gps_view* gps = nullptr;
};

}  // namespace

TEST_F(Panels, SpeedFigureOfTheCurrentSecond) {
    play(korv("ten.korv", 10, "37.5,127.25,60.5", 0, nullptr));
    EXPECT_EQ(count(shown(gps), figure), 0) << "10 samples show nothing";
    EXPECT_EQ(gps->currentGpsText(), ",,");

    play(korv("eleven.korv", 11, "37.5,127.25,60.5", 0, nullptr));
    EXPECT_GT(count(shown(gps), figure), 20);
    EXPECT_EQ(gps->currentGpsText(), "+37.500000,+127.250000,61");
    // Only a paint that follows a time update draws the figure.
    EXPECT_EQ(count(gps->grab().toImage(), figure), 0);

    emit window.sendCurFrameIndx(10 * 30 + 29);
    EXPECT_GT(count(shown(gps), figure), 20);
    emit window.sendCurFrameIndx(11 * 30);
    EXPECT_EQ(count(shown(gps), figure), 0) << "past the last sample";
    EXPECT_EQ(gps->currentGpsText(), ",,");

    // The next recording has no telemetry: nothing of the last one shows.
    emit window.sendCurFrameIndx(0);
    play(QString());
    EXPECT_EQ(count(shown(gps), figure), 0);
    EXPECT_EQ(gps->currentGpsText(), ",,");
}

TEST_F(Panels, SpeedsThatCannotBeShown) {
    for (const char* values : {"37.5,127.25,nan", "37.5,127.25,1e30", "37.5,127.25,-inf",
                               "37.5,127.25,-3", "37.5,127.25,1000"}) {
        play(korv("odd.korv", 11, values, 0, nullptr));
        EXPECT_EQ(count(shown(gps), figure), 0) << values;
        EXPECT_EQ(gps->currentGpsText(), "+37.500000,+127.250000,") << values;
    }
}

// A position that cannot be one is missing: the speed still shows, the map
// gets nothing and the report no position.
TEST_F(Panels, PositionsOffTheEarthAreMissing) {
    gps->isMapView(true);
    QSignalSpy map(gps, &gps_view::passDataToMap);
    for (const char* values : {"37.5,1e16,60", "91,127.25,60", "37.5,-180.5,60", "nan,127,60"}) {
        play(korv("wild.korv", 11, values, 0, nullptr));
        map.clear();
        EXPECT_GT(count(shown(gps), figure), 20) << values;
        EXPECT_EQ(map.count(), 0) << values;
        EXPECT_EQ(gps->currentGpsText(), ",,60") << values;
    }
}

TEST_F(Panels, MapPositions) {
    QSignalSpy map(gps, &gps_view::passDataToMap);
    emit window.selectFile(telemetryFile("slow.korv", ""));  // not ready before the next paint
    gps->grab();
    gps->grab();
    ASSERT_EQ(map.count(), 1) << "one zero position while the data are not ready";
    EXPECT_EQ(map[0], (QVariantList{false, 0.0f, 0.0f}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reader->isRunning(); }, 10000));

    play(korv("gps.korv", 11, "37.5,127.25,60", 0, nullptr));
    map.clear();
    shown(gps);
    EXPECT_EQ(map.count(), 0) << "the map is not open";
    gps->isMapView(true);
    shown(gps);
    gps->grab();
    ASSERT_EQ(map.count(), 1) << "once per time update";
    EXPECT_EQ(map[0], (QVariantList{false, 37.5f, 127.25f}));
}

TEST_F(Panels, CurvesAndCursorAtTheirPlaces) {
    play(korv("flat.korv", 0, nullptr, 731, "1.0,0,-1.0"));
    const QImage image = shown(gsensor, 5000, 10000);
    EXPECT_TRUE(at(image, 100, 37, red));
    EXPECT_TRUE(at(image, 100, 61, green));
    EXPECT_TRUE(at(image, 100, 85, blue));
    EXPECT_TRUE(at(image, 331, 37, red));  // the last point, x 332
    EXPECT_FALSE(at(image, 336, 37, red));
    EXPECT_EQ(gsensor->cursorPosition(), 181);
    EXPECT_EQ(count(image, cyan, QRect(181, 43, 1, 71)), 71);
    EXPECT_EQ(count(image, cyan), 71);

    // 45 samples: only samples 0 and 30 are drawn, from the start point.
    play(korv("short.korv", 0, nullptr, 45, "1.0,0,-1.0"));
    const QImage few = shown(gsensor);
    EXPECT_TRUE(at(few, 240, 37, red));
    EXPECT_FALSE(at(few, 260, 37, red));

    // A new recording whose data are not ready yet draws nothing.
    emit window.selectFile(telemetryFile("later.korv", ""));
    const QImage none = shown(gsensor);
    for (QRgb c : {red, green, blue, cyan}) EXPECT_EQ(count(none, c), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reader->isRunning(); }, 10000));
}

// The graph draws exactly the line through every 30th sample, from (26, 61),
// whatever it does to draw it fast.
TEST_F(Panels, CurvesAreTheLineThroughEveryThirtiethSample) {
    QByteArray text;
    double a = 0, b = 0, c = 1;
    for (int i = 0; i < 20000; ++i) {
        a = std::sin(i / 900.0) * 1.5 + std::sin(i * 0.7) * 0.3;
        b = std::cos(i / 1300.0) - 0.2 * ((i * 7919) % 13 - 6) / 6.0;
        c = 1 + 0.8 * std::sin(i / 40.0);
        text += "1,0," + QByteArray::number(a) + "," + QByteArray::number(b) + "," +
                QByteArray::number(c) + "\n";
    }
    play(telemetryFile("wavy.korv", text));
    emit window.sendCurFrameIndx(INT_MAX);  // no value texts
    const QList<float> axes[3] = {reader->gsensorX(), reader->gsensorY(), reader->gsensorZ()};
    for (const QSize size : {QSize(349, 119), QSize(931, 141), QSize(497, 75), QSize(200, 300)}) {
        gsensor->resize(size);
        const QImage image = shown(gsensor);

        QImage expected(size, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        QPainter p(&expected);
        const float sx = shrinkOf(panelBaseWidth, size.width());
        const float sy = shrinkOf(panelBaseHeight, size.height());
        const QRgb colours[3] = {red, green, blue};
        for (int k = 0; k < 3; ++k) {
            p.setPen(QPen(QColor(colours[k]), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            const int n = axes[k].size();
            QPoint last(curveCoordinate(26, sx), curveCoordinate(61, sy));
            for (int t = 0; t < n; t += 30) {
                const QPoint next(curveCoordinate(double(graphPointX(t, n)), sx),
                                  curveCoordinate(graphPointY(axes[k].at(t)), sy));
                p.drawLine(last, next);
                last = next;
            }
        }
        p.end();
        int differ = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                if (x == gsensor->cursorPosition()) continue;
                const QRgb want =
                    qAlpha(expected.pixel(x, y)) ? expected.pixel(x, y) & 0xffffff : 0;
                QRgb got = image.pixel(x, y) & 0xffffff;
                if (got != red && got != green && got != blue) got = 0;
                differ += want != got;
            }
        EXPECT_EQ(differ, 0) << size.width() << "x" << size.height();
    }
}

// A reading beyond the panel's range is drawn where it lies and cut by the
// panel's edge, so a crash is a peak, not a plateau along the edge; a value
// that is no reading is left out, the curve going on from the last point.
TEST_F(Panels, CurvesRunPastThePanelAndSkipMissingValues) {
    // Points at t = 0, 30, 60, 90: X 0, 3 g, 3 g, 0 (y 61, -11, -11, 61);
    // Y 1 g but NaN at t = 30; Z -1 g but 1e30 at t = 30.
    QByteArray text;
    for (int t = 0; t < 120; ++t) {
        const bool peak = t >= 30 && t < 90;
        text += "1,0," + QByteArray(peak ? "3" : "0") + "," + QByteArray(t == 30 ? "nan" : "1") +
                "," + QByteArray(t == 30 ? "1e30" : "-1") + "\n";
    }
    play(telemetryFile("crash.korv", text));
    const QImage image = shown(gsensor);
    const int x30 = int(graphPointX(30, 120)), x60 = int(graphPointX(60, 120));
    // The X curve leaves the panel at the top and comes back: only where it
    // crosses the top row is that row red.
    EXPECT_TRUE(at(image, (26 + x30) / 2, 25, red) || at(image, (26 + x30) / 2 + 1, 25, red));
    EXPECT_LT(count(image, red, QRect(0, 0, image.width(), 1)), 8);
    EXPECT_EQ(count(image, red, QRect(x30 + 3, 0, x60 - x30 - 6, 1)), 0);
    // Y and Z run straight past the missing values (right of the first
    // point, the line from the start point (26, 61) lies behind them).
    const int right = int(graphPointX(0, 120)) + 1;
    EXPECT_TRUE(at(image, x30, 37, green));
    EXPECT_EQ(count(image, green, QRect(right, 40, image.width() - right, 79)), 0);
    EXPECT_TRUE(at(image, x30, 85, blue));
    EXPECT_EQ(count(image, blue, QRect(right, 0, image.width() - right, 80)), 0);
}

// The values of the current second: the first reading of that second, the
// one the curve draws for it.
TEST_F(Panels, GSensorValuesOfTheCurrentSecond) {
    play(korv("ten.korv", 0, nullptr, 10, nullptr));
    EXPECT_EQ(gsensor->currentGSensorText(), ",,");
    shown(gsensor);

    play(korv("minute.korv", 0, nullptr, 1800, nullptr));
    EXPECT_EQ(gsensor->currentGSensorText(), "+0.0000,-0.5000,+1.0000");
    emit window.sendCurFrameIndx(59);
    EXPECT_EQ(gsensor->currentGSensorText(), "+0.0300,-0.5000,+1.0000");
    emit window.sendCurFrameIndx(30 * 59 + 29);
    EXPECT_EQ(gsensor->currentGSensorText(), "+1.7700,-0.5000,+1.0000");
    emit window.sendCurFrameIndx(30 * 60);
    EXPECT_EQ(gsensor->currentGSensorText(), ",,");

    // Values that cannot be readings are missing: no text, an empty value.
    play(korv("wild.korv", 0, nullptr, 30, "1e6,nan,0.5"));
    EXPECT_EQ(gsensor->currentGSensorText(), ",,+0.5000");
    const QImage wild = shown(gsensor);
    int reddish = 0, greenish = 0, bluish = 0;  // in the band of the texts
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < wild.width(); ++x) {
            const QColor c = wild.pixelColor(x, y);
            reddish += c.red() > c.green() + 50 && c.red() > c.blue() + 50;
            greenish += c.green() > c.red() + 40 && c.green() > c.blue() + 40;
            bluish += c.blue() > c.red() + 60 && c.blue() > c.green() + 20;
        }
    EXPECT_EQ(reddish + greenish, 0);
    EXPECT_GT(bluish, 5);

    emit window.sendCurFrameIndx(30);
    play(QString());
    EXPECT_EQ(gsensor->currentGSensorText(), ",,");
    const QImage none = shown(gsensor);
    for (QRgb c : {red, green, blue}) EXPECT_EQ(count(none, c), 0);
}

// The three value texts never run into each other, at the panel's size in
// each of the four window sizes, also with readings of hundreds of g.
TEST_F(Panels, ValueTextsStayApart) {
    // Columns holding a pixel of the text's colour in the band above the graph.
    auto columns = [](const QImage& image, int band, auto isColour) {
        int first = INT_MAX, last = -1;
        for (int y = 0; y < band; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (isColour(QColor(image.pixel(x, y)))) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return std::make_pair(first, last);
    };
    const auto reddish = [](const QColor& c) {
        return c.red() > c.green() + 50 && c.red() > c.blue() + 50;
    };
    const auto greenish = [](const QColor& c) {
        return c.green() > c.red() + 40 && c.green() > c.blue() + 40;
    };
    const auto bluish = [](const QColor& c) {
        return c.blue() > c.red() + 60 && c.blue() > c.green() + 20;
    };
    for (const char* values : {"-1.2345,-1.2345,-1.2345", "-399.9999,-399.9999,-399.9999"})
        for (QSize size : {QSize(495, 74), QSize(619, 92), QSize(774, 115), QSize(929, 138)}) {
            SCOPED_TRACE(values);
            SCOPED_TRACE(size.width());
            play(korv("values.korv", 0, nullptr, 90, values));
            gsensor->resize(size);
            QCoreApplication::processEvents();
            const QImage image = shown(gsensor);
            const int band = size.height() * 30 / 119;
            const auto x = columns(image, band, reddish);
            const auto y = columns(image, band, greenish);
            const auto z = columns(image, band, bluish);
            ASSERT_GE(x.second, 0);
            ASSERT_GE(y.second, 0);
            ASSERT_GE(z.second, 0);
            EXPECT_LT(x.second, y.first);
            EXPECT_LT(y.second, z.first);
        }
}

TEST_F(Panels, KeepRatioHoldsTheScaleThroughAResize) {
    emit window.updateTimeinfo(10000, 10000);
    EXPECT_EQ(gsensor->cursorPosition(), 337);

    gsensor->resize(698, 238);  // twice the base size
    emit window.updateTimeinfo(10000, 10000);
    EXPECT_EQ(gsensor->cursorPosition(), 674);

    gsensor->setKeepRatio(true);
    gsensor->resize(349, 119);
    emit window.updateTimeinfo(5000, 10000);
    EXPECT_EQ(gsensor->cursorPosition(), 348) << "the doubled scale, clamped to the panel";

    gsensor->setKeepRatio(false);
    gsensor->resize(350, 119);
    emit window.updateTimeinfo(10000, 10000);
    EXPECT_EQ(gsensor->cursorPosition(), 337);

    // The first resize of a panel sets the scale whatever the flag says.
    gsensor_view fresh(&window, reader);
    fresh.setKeepRatio(true);
    fresh.setGeometry(0, 0, 698, 238);
    fresh.show();
    emit window.updateTimeinfo(10000, 10000);
    EXPECT_EQ(fresh.cursorPosition(), 674);
}

// Two recordings chosen in quick succession: the panels end with the data of
// the one in play.
TEST_F(Panels, PanelsEndWithTheRecordingInPlay) {
    QByteArray big;
    for (int i = 0; i < 200000; ++i) big += "1,0,5,5,5\n";
    for (int i = 0; i < 100; ++i) big += "2,0,1.5,2.5,99\n";
    const QString first = telemetryFile("first.korv", big);
    const QString second = korv("second.korv", 20, "37.5,127.25,42", 60, "0.25,0.5,0.75");

    QSignalSpy done(reader, &parsingThread::parsingGSENSDatacomplete);
    emit window.selectFile(first);
    emit window.selectFile(second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.count() == 2 && !reader->isRunning(); }, 20000));
    QCoreApplication::processEvents();
    EXPECT_EQ(gps->currentGpsText(), "+37.500000,+127.250000,42");
    EXPECT_EQ(gsensor->currentGSensorText(), "+0.2500,+0.5000,+0.7500");
    EXPECT_GT(count(shown(gps), figure), 20);
}

#include "TelemetryPanelsTest.moc"
