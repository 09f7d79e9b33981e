// The telemetry panels in the real viewer with real engines: a recording
// with a ".korv" companion in its "data" folder, then an MP4 recording that
// carries its telemetry, then one without any. The panels follow the play
// position, and nothing of a recording stays on show after it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QSlider>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "FixtureWriter.h"
#include "OnScreenViewer.h"
#include "TelemetryTrack.h"
#include "shell/Velmor_MediaPlayer.h"
#include "telemetry/gps_view.h"
#include "telemetry/gsensor_view.h"

namespace {

QTemporaryDir* card = nullptr;
fixture::TelemetryTrack drive;

QString recordingFolder() { return card->path() + "/recording"; }

void writeRecording(const QString& name, int frames, int width, int height) {
    writeRecordingIn(recordingFolder(), name, frames, 0, width, height);
}

int countColour(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    return n;
}

// What the panels show, read back after a time update.
struct PanelView {
    QString gpsText;
    QString gsensorText;
    int figurePixels = 0;
    int curvePixels = 0;
    int cursorX = 0;
};

class TelemetryPlayback : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        card = new QTemporaryDir;
        QDir().mkpath(recordingFolder() + "/data");
        drive = fixture::demoDrive(25, 16);

        // A panel shows a recording's data only when it has more than 10
        // seconds of them.
        writeRecording("2015_03_02_10_11_12_ch0.avi", 360, 320, 240);
        writeRecording("2015_03_02_10_11_12_ch1.avi", 360, 320, 240);
        const std::string avi = (recordingFolder() + "/2015_03_02_10_11_12_ch0.avi").toStdString();
        ASSERT_TRUE(fixture::writeKorv(fixture::korvPathFor(avi, fixture::KorvPlace::DataFolder),
                                       fixture::trackSlice(drive, 0, 12)));

        writeRecording("2015_03_02_10_20_00_ch0.mp4", 390, 320, 240);
        writeRecording("2015_03_02_10_20_00_ch1.mp4", 390, 320, 240);
        ASSERT_TRUE(fixture::appendMp4Telemetry(
            (recordingFolder() + "/2015_03_02_10_20_00_ch0.mp4").toStdString(),
            fixture::trackSlice(drive, 12, 13)));

        writeRecording("2015_03_02_10_30_00_ch0.avi", 120, 1280, 720);
        writeRecording("2015_03_02_10_30_00_ch1.avi", 120, 1280, 720);
    }
    static void TearDownTestSuite() {
        delete card;
        card = nullptr;
    }

    void SetUp() override { openViewerOnScreen(w, recordingFolder(), 3); }
    void TearDown() override { closeViewerOnScreen(w); }

    ::testing::AssertionResult waitState(FFMPEG_STATE state, int ms = 10000) {
        if (waitFor([&] { return w->playerState == state; }, ms))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "state " << int(w->playerState);
    }

    // Pauses and waits until the position stands still.
    ::testing::AssertionResult pauseSettled() {
        if (w->playerState == FFMPEG_PLAYING_STATE) w->playPause();
        if (!waitState(FFMPEG_PAUSED_STATE)) return ::testing::AssertionFailure() << "no pause";
        for (int tries = 0; tries < 25; ++tries) {
            const int before = w->currentFrameIndex;
            QTest::qWait(400);
            if (w->currentFrameIndex == before) return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the position does not settle";
    }

    PanelView view() {
        w->updateTime();  // what the time update timer does
        PanelView v;
        v.gpsText = w->gpsView->currentGpsText();
        v.gsensorText = w->gsensorView->currentGSensorText();
        v.figurePixels = countColour(w->gpsView->grab().toImage(), 0xbcbcbc);
        const QImage graph = w->gsensorView->grab().toImage();
        for (QRgb c : {0xd14e53u, 0x60ad3au, 0x45a1dbu}) v.curvePixels += countColour(graph, c);
        v.cursorX = w->gsensorView->cursorPosition();
        return v;
    }

    // The panels show the sample of the current second of `clip`.
    void expectSecondOf(const PanelView& v, const fixture::TelemetryTrack& clip) {
        const int second = w->currentFrameIndex / 30;
        SCOPED_TRACE("frame " + std::to_string(w->currentFrameIndex));
        EXPECT_EQ(w->gpsView->currentSampleIndex(), second);
        const fixture::TelemetryPoint& p = clip.at(size_t(second) * 30);
        const QStringList gps = v.gpsText.split(',');
        ASSERT_EQ(gps.size(), 3) << v.gpsText.toStdString();
        EXPECT_NEAR(gps[0].toDouble(), p.latitude, 2e-5);
        EXPECT_NEAR(gps[1].toDouble(), p.longitude, 2e-5);
        EXPECT_NEAR(gps[2].toInt(), p.speedKmh, 0.52);
        const QStringList g = v.gsensorText.split(',');
        ASSERT_EQ(g.size(), 3) << v.gsensorText.toStdString();
        EXPECT_NEAR(g[0].toDouble(), p.x, 2e-4);
        EXPECT_NEAR(g[1].toDouble(), p.y, 2e-4);
        EXPECT_NEAR(g[2].toDouble(), p.z, 2e-4);
        EXPECT_GT(v.figurePixels, 3) << "the speed figure";
        EXPECT_GT(v.curvePixels, 200) << "the three curves";
    }

    void seekTo(int ms) {
        QSlider* slider = w->ui.videoSeek_horizontalSlider;
        w->seekSliderPressed();
        slider->setValue(ms);
        w->seekSliderValueChanged();
    }

    Velmor_MediaPlayer* w = nullptr;
};

TEST_F(TelemetryPlayback, PanelsFollowPlayAndTheNextRecordings) {
    QTableWidget* table = w->ui.allRec_tableWidget;
    const QPoint row0 = table->visualItemRect(table->item(0, 0)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, row0);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, row0);
    ASSERT_TRUE(waitState(FFMPEG_PLAYING_STATE));
    const fixture::TelemetryTrack first = fixture::trackSlice(drive, 0, 12);

    // Playing into the third second, then paused there.
    ASSERT_TRUE(waitFor([&] { return w->currentFrameIndex >= 70; }, 10000));
    ASSERT_TRUE(pauseSettled());
    ASSERT_LT(w->currentFrameIndex, 200);
    const PanelView early = view();
    expectSecondOf(early, first);

    // Seeking while paused moves figure, values and cursor.
    seekTo(7500);
    ASSERT_TRUE(waitFor([&] { return w->currentFrameIndex >= 220; }, 10000));
    ASSERT_TRUE(pauseSettled());
    ASSERT_LT(w->currentFrameIndex, 260);
    const PanelView later = view();
    expectSecondOf(later, first);
    EXPECT_GT(later.cursorX, early.cursorX + 50);
    EXPECT_NE(later.gpsText, early.gpsText);

    // The next recording carries its telemetry in the MP4 file.
    w->forward();
    ASSERT_TRUE(waitState(FFMPEG_PLAYING_STATE));
    ASSERT_EQ(w->currentIndex, 1);
    // Its own positions, not the last recording's (over 220).
    ASSERT_TRUE(waitFor(
        [&] {
            return w->frameTotal == 390 && w->currentFrameIndex >= 40 && w->currentFrameIndex < 200;
        },
        10000));
    ASSERT_TRUE(pauseSettled());
    expectSecondOf(view(), fixture::trackSlice(drive, 12, 13));

    // The last one has none: no figure, no curves, no values of the last.
    w->forward();
    ASSERT_TRUE(waitState(FFMPEG_PLAYING_STATE));
    ASSERT_EQ(w->currentIndex, 2);
    ASSERT_TRUE(waitFor([&] { return w->frameTotal == 120; }, 10000));
    QTest::qWait(1000);
    const PanelView none = view();
    EXPECT_EQ(none.gpsText, ",,");
    EXPECT_EQ(none.gsensorText, ",,");
    EXPECT_EQ(none.figurePixels, 0);
    EXPECT_EQ(none.curvePixels, 0);
}

}  // namespace
