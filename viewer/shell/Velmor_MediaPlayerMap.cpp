// The main window's list and map tabs, and the map panel that the map tab
// creates the first time it is chosen with a recording loaded.
#include <QCloseEvent>

#include "Velmor_MediaPlayer.h"
#include "ViewerResources.h"
#include "platform/EngineLink.h"
#include "telemetry/gps_view.h"
#include "telemetry/map_viewer.h"

// The list tab is on show; the map tab waits for a recording with a position.
void Velmor_MediaPlayer::initMapTab() {
    ui.playlist_widget->show();
    ui.map_widget->hide();
    ui.maplist_Button->setEnabled(false);
    listTabOffIcon = tabIcon(engine::resourcePath("tap_list_off.jpg"));
    mapTabOffIcon = tabIcon(engine::resourcePath("tap_map_off.jpg"));
    listTabOnIcon = tabIcon(engine::resourcePath("tap_list_on.jpg"));
    mapTabOnIcon = tabIcon(engine::resourcePath("tap_map_on.jpg"));
    ui.playlist_Button->setIcon(listTabOnIcon);
    ui.maplist_Button->setIcon(mapTabOffIcon);

    connect(ui.playlist_Button, &QAbstractButton::clicked, this,
            &Velmor_MediaPlayer::playListButtonClicked);
    connect(ui.maplist_Button, &QAbstractButton::clicked, this,
            &Velmor_MediaPlayer::mapListButtonClicked);
    // The speed panel sends positions only while the map is open.
    if (gpsView) connect(this, &Velmor_MediaPlayer::isMapView, gpsView, &gps_view::isMapView);
}

void Velmor_MediaPlayer::playListButtonClicked() {
    ui.playlist_Button->setIcon(listTabOnIcon);
    ui.maplist_Button->setIcon(mapTabOffIcon);
    ui.playlist_widget->show();
    ui.map_widget->hide();
}

void Velmor_MediaPlayer::mapListButtonClicked() {
    ui.playlist_Button->setIcon(listTabOffIcon);
    ui.maplist_Button->setIcon(mapTabOnIcon);
    ui.playlist_widget->hide();
    ui.map_widget->show();
    if (mapViewOpen)
        mapView->show();
    else
        startMAP();
}

void Velmor_MediaPlayer::startMAP() {
    // Only with a recording loaded; otherwise the map area stays empty until
    // the tab is chosen again.
    if (playerState != FFMPEG_PLAYING_STATE && playerState != FFMPEG_PAUSED_STATE &&
        playerState != FFMPEG_ONESHOT_STATE)
        return;
    if (mapViewOpen) return;

    const QRect noted = geometry();
    // A panel closed before is replaced, not stacked beside the new one.
    if (mapView) mapView->deleteLater();
    // Without a translation (or with one that has no map page) the texts are
    // English, and so is the map; its error picture is the language in use.
    mapView = new map_viewer(this, Qt::WindowFlags(), mapLanguage());
    mapView->setErrorLabelStyle(mapErrorLabelStyle());
    ui.webView_horizontalLayout->addWidget(mapView);
    mapView->setStoredRect(noted);

    connect(mapView, &map_viewer::mapviewClosed, this, &Velmor_MediaPlayer::mapViewClosed);
    if (gpsView) {
        connect(gpsView, &gps_view::passDataToMap, mapView, &map_viewer::passDataFromGps);
        connect(gpsView, &gps_view::sendSignalResetData, mapView, &map_viewer::mapDataReset);
    }
    connect(this, &Velmor_MediaPlayer::sendSignalResetData, mapView, &map_viewer::mapDataReset);

    mapViewOpen = true;
    emit isMapView(true);
}

void Velmor_MediaPlayer::mapViewClosed() { mapViewOpen = false; }

void Velmor_MediaPlayer::closeEvent(QCloseEvent* event) {
    if (mapViewOpen && mapView && !mapView->isClosed()) mapView->close();
    event->accept();
}
