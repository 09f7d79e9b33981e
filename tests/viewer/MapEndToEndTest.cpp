// The map tab in the real viewer with real engines, offline: a recording with
// GPS, then one without, then the first again. The map follows the car with
// its marker, the place name appears under it, and the error picture covers
// the map while a recording has no positions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>
#include <functional>

#include "FixtureWriter.h"
#include "OnScreenViewer.h"
#include "TelemetryTrack.h"
#include "shell/Velmor_MediaPlayer.h"
#include "telemetry/map_viewer.h"

namespace {

QTemporaryDir* card = nullptr;

QString recordingFolder() { return card->path() + "/recording"; }

void writeRecording(const QString& name, int frames) {
    writeRecordingIn(recordingFolder(), name, frames);
}

QString expectedPlace(const QString& language) {
    if (language == "ko") return QString::fromUtf8("대한민국 경기도 수원시");
    if (language == "ja") return QString::fromUtf8("韓国 京畿道 水原市");
    return QStringLiteral("Suwon-si, Gyeonggi-do, Republic of Korea");
}

// The screen as the user sees it, cut to a widget.
QImage screenOf(QWidget* widget) {
    const QString shot = card->path() + "/screen.png";
    QProcess p;
    p.start("import", {"-window", "root", shot});
    p.waitForFinished(10000);
    const QImage screen(shot);
    return screen.copy(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
}

// Pixels of the marker's blue in the rectangle.
int markerPixels(const QImage& image, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.blue() > 150 && c.red() < 90 && c.green() > 90 && c.green() < 170;
        }
    return n;
}

class MapPlayback : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        card = new QTemporaryDir;
        QDir().mkpath(recordingFolder() + "/data");
        writeRecording("2015_03_02_10_11_12_ch0.avi", 600);
        writeRecording("2015_03_02_10_11_12_ch1.avi", 600);
        const std::string avi = (recordingFolder() + "/2015_03_02_10_11_12_ch0.avi").toStdString();
        ASSERT_TRUE(fixture::writeKorv(fixture::korvPathFor(avi, fixture::KorvPlace::DataFolder),
                                       fixture::trackSlice(fixture::demoDrive(30, 20), 0, 20)));
        // No telemetry at all.
        writeRecording("2015_03_02_10_30_00_ch0.avi", 300);
        writeRecording("2015_03_02_10_30_00_ch1.avi", 300);
    }
    static void TearDownTestSuite() {
        delete card;
        card = nullptr;
    }

    void SetUp() override { openViewerOnScreen(w, recordingFolder(), 2); }
    void TearDown() override { closeViewerOnScreen(w); }

    void play(int row) {
        w->selectPlayListAll(w->ui.allRec_tableWidget->item(row, 0));
        ASSERT_TRUE(waitFor([&] { return w->playerState == FFMPEG_PLAYING_STATE; }, 15000))
            << "state " << int(w->playerState);
    }

    Velmor_MediaPlayer* w = nullptr;
};

}  // namespace

TEST_F(MapPlayback, FollowsTheCarWithPlaceNameAndErrorPictureWithoutGps) {
    play(0);
    w->ui.maplist_Button->click();
    map_viewer* map = w->mapView;
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(waitFor([&] { return map->isVisible(); }, 5000));

    // The sixth position asks for the place, the eleventh shows it.
    ASSERT_TRUE(waitFor(
        [&] { return map->ui.address_label->text() == expectedPlace(w->currentLanguage); }, 30000))
        << map->ui.address_label->text().toStdString();
    EXPECT_TRUE(map->ui.address_label->isVisible());
    EXPECT_FALSE(map->ui.networkErrorlabel->isVisible());

    // The map is centred on the car: the marker stands at the view's centre.
    QWebFrame* frame = map->ui.webView->page()->mainFrame();
    ASSERT_TRUE(waitFor([&] { return frame->evaluateJavaScript("map.velmorTilesLoaded").toBool(); },
                        10000));
    QTest::qWait(600);  // the tiles fade in
    const QImage view = screenOf(map->ui.webView);
    const QPoint centre(view.width() / 2, view.height() / 2);
    const int atCentre = markerPixels(view, QRect(centre - QPoint(14, 42), QSize(29, 42)));
    EXPECT_GT(atCentre, 100);
    EXPECT_LT(markerPixels(view, view.rect()), 2 * atCentre + 50);  // one marker, nothing else blue
    EXPECT_GE(frame->evaluateJavaScript("pastPositions.length").toInt(), 11);

    // A recording without GPS: the error picture until positions return.
    play(1);
    ASSERT_TRUE(waitFor([&] { return map->ui.networkErrorlabel->isVisible(); }, 10000));
    EXPECT_FALSE(map->ui.address_label->isVisible());
    EXPECT_TRUE(holdsFor([&] { return map->ui.networkErrorlabel->isVisible(); }, 1500));

    play(0);
    ASSERT_TRUE(waitFor(
        [&] { return !map->ui.networkErrorlabel->isVisible() && map->ui.webView->isVisible(); },
        15000));
    EXPECT_EQ(w->mapView, map);
}
