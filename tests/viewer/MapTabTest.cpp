// The main window's list and map tabs: the map panel is created once, only
// with a recording loaded, lives in the map area, and is reset and closed by
// the window.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include "geometry/Scaling.h"
#include "map/MapData.h"
#include "map/MapNetworkManager.h"
#include "shell/Velmor_MediaPlayer.h"
#include "telemetry/MapWarmUp.h"
#include "telemetry/map_viewer.h"

namespace {

struct Window {
    Window() {
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.show();
        w.ui.maplist_Button->setEnabled(true);
    }
    Velmor_MediaPlayer w{nullptr, Qt::WindowFlags(), 2};
};

}  // namespace

TEST(MapTab, NoPanelWithNothingLoaded) {
    for (int state : {0, int(FFMPEG_STOPPED_STATE), int(FFMPEG_END_STATE)}) {
        Window window;
        Velmor_MediaPlayer& w = window.w;
        w.playerState = FFMPEG_STATE(state);
        QSignalSpy opened(&w, &Velmor_MediaPlayer::isMapView);
        w.ui.maplist_Button->click();
        EXPECT_TRUE(w.ui.map_widget->isVisible()) << state;
        EXPECT_FALSE(w.ui.playlist_widget->isVisible()) << state;
        EXPECT_EQ(w.mapView, nullptr) << state;
        EXPECT_FALSE(w.mapViewOpen) << state;
        EXPECT_EQ(opened.count(), 0) << state;
    }
}

// The map tab chosen while nothing played gets its panel as soon as a
// recording plays; the area never stays empty under a playing recording.
TEST(MapTab, PanelCreatedWhenPlayStartsUnderTheMapTab) {
    Window window;
    Velmor_MediaPlayer& w = window.w;
    // Under the list tab playing creates no panel.
    w.playerState = FFMPEG_STOPPED_STATE;
    w.stateChanged(FFMPEG_PLAYING_STATE, FFMPEG_STOPPED_STATE);
    EXPECT_EQ(w.mapView, nullptr);

    w.stateChanged(FFMPEG_STOPPED_STATE, FFMPEG_PLAYING_STATE);
    w.ui.maplist_Button->setEnabled(true);
    w.ui.maplist_Button->click();
    ASSERT_EQ(w.mapView, nullptr);
    w.stateChanged(FFMPEG_PLAYING_STATE, FFMPEG_STOPPED_STATE);
    ASSERT_NE(w.mapView, nullptr);
    EXPECT_TRUE(w.mapViewOpen);
}

TEST(MapTab, PanelCreatedOnceThenShownAndHidden) {
    for (FFMPEG_STATE state : {FFMPEG_PAUSED_STATE, FFMPEG_PLAYING_STATE, FFMPEG_ONESHOT_STATE}) {
        Window window;
        Velmor_MediaPlayer& w = window.w;
        w.playerState = state;
        QSignalSpy opened(&w, &Velmor_MediaPlayer::isMapView);
        w.ui.maplist_Button->click();
        map_viewer* panel = w.mapView;
        ASSERT_NE(panel, nullptr) << state;
        EXPECT_TRUE(w.mapViewOpen);
        ASSERT_EQ(opened.count(), 1);
        EXPECT_TRUE(opened[0][0].toBool());
        EXPECT_EQ(panel->parentWidget(), w.ui.horizontalLayoutWidget);
        EXPECT_EQ(w.ui.webView_horizontalLayout->indexOf(panel), 0);
        EXPECT_EQ(panel->storedRect(), w.geometry());

        w.ui.playlist_Button->click();
        EXPECT_TRUE(w.ui.playlist_widget->isVisible());
        EXPECT_FALSE(w.ui.map_widget->isVisible());
        w.ui.maplist_Button->click();
        EXPECT_EQ(w.mapView, panel);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(opened.count(), 1);
        EXPECT_EQ(w.ui.webView_horizontalLayout->count(), 1);
    }
}

// The window's reset (a new recording) reaches the panel from its creation
// on, and closing the window closes the panel.
TEST(MapTab, ResetReachesPanelAndCloseClosesIt) {
    Window window;
    Velmor_MediaPlayer& w = window.w;
    w.playerState = FFMPEG_PAUSED_STATE;
    w.ui.maplist_Button->click();
    map_viewer* panel = w.mapView;
    ASSERT_NE(panel, nullptr);
    panel->networkManager()->setTileSource(QString());
    panel->webPageStart();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->isPageLoaded(); }, 20000));
    panel->ui.address_label->setText("old place");
    emit w.sendSignalResetData();
    EXPECT_TRUE(panel->ui.address_label->text().isEmpty());

    w.close();
    EXPECT_TRUE(panel->isClosed());
    EXPECT_FALSE(w.mapViewOpen);
}

// The panel and what it holds fill the map area after every size change,
// whether the map or the list tab showed when the size changed.
TEST(MapTab, PanelFillsItsAreaAfterEverySizeChange) {
    Window window;
    Velmor_MediaPlayer& w = window.w;
    w.resize(1024, 576);
    w.playerState = FFMPEG_PAUSED_STATE;
    w.ui.maplist_Button->click();
    map_viewer* panel = w.mapView;
    ASSERT_NE(panel, nullptr);

    auto text = [](const QRect& r) {
        return QString("%1,%2 %3x%4")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height())
            .toStdString();
    };
    auto fills = [&](const char* step) {
        SCOPED_TRACE(step);
        // The area's layout places the panel once the events are handled.
        const QSize area = w.ui.horizontalLayoutWidget->size();
        EXPECT_TRUE(QTest::qWaitFor([&] { return panel->size() == area; }, 5000))
            << text(panel->geometry()) << " in " << area.width() << "x" << area.height();
        // The form's children at its own size, scaled to the panel's.
        const QSize base(map_viewer::baseWidth, map_viewer::baseHeight);
        const struct {
            QWidget* child;
            QRect inForm;
        } children[] = {{panel->ui.webView, QRect(0, 0, 701, 331)},
                        {panel->ui.address_label, QRect(10, 340, 681, 31)},
                        {panel->ui.networkErrorlabel, QRect(0, 0, 701, 381)}};
        for (const auto& c : children)
            EXPECT_EQ(text(c.child->geometry()), text(geometry::scaledRect(c.inForm, base, area)))
                << c.child->objectName().toStdString();
    };
    fills("opened");
    const struct {
        const char* step;
        bool underList;
    } toggles[] = {
        {"toggled under the list", true},       {"toggled back under the list", true},
        {"toggled under the map", false},       {"toggled back under the map", false},
        {"toggled under the list again", true},
    };
    for (const auto& t : toggles) {
        if (t.underList) w.ui.playlist_Button->click();
        w.showSizeChange();
        if (t.underList) w.ui.maplist_Button->click();
        fills(t.step);
    }
}

// A shown window readies the map before the tab is chosen: the data loaded and
// the page once loaded, offline even when an online tile source is set.
TEST(MapTab, TheShownWindowReadiesTheMapOffline) {
    QTcpServer tileServer;
    ASSERT_TRUE(tileServer.listen(QHostAddress::LocalHost));
    int requests = 0;
    QObject::connect(&tileServer, &QTcpServer::newConnection, [&] {
        ++requests;
        delete tileServer.nextPendingConnection();
    });
    struct TileSource {
        explicit TileSource(quint16 port) {
            qputenv("VELMOR_MAP_TILES",
                    QString("http://127.0.0.1:%1/{z}/{x}/{y}.png").arg(port).toUtf8());
        }
        ~TileSource() { qputenv("VELMOR_MAP_TILES", ""); }
    } online(tileServer.serverPort());
    Window window;
    Velmor_MediaPlayer& w = window.w;
    ASSERT_NE(w.mapWarmUp, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.mapWarmUp->isDone(); }, 60000));
    EXPECT_TRUE(w.mapWarmUp->isReady());
    EXPECT_TRUE(MapData::shared().isFinished());
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(w.mapView, nullptr);
}
