#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QVector>
#include <QWidget>

#include "ui_map_viewer.h"

class MapNetworkManager;
class QNetworkReply;
class map_thread;

// The map tab of the main window: a web view with the map page, following the
// car's position of the recording in play, with the place name under the map.
// Positions come from the speed panel; the relay passes the latest to the page
// every 500 ms. While no map can be shown (no position yet, position 0,0, a
// failed request of the page) the error picture covers the panel.
class map_viewer : public QWidget {
    Q_OBJECT

public:
    static constexpr int baseWidth = 701;
    static constexpr int baseHeight = 383;

    map_viewer(QWidget* parent, Qt::WindowFlags flags, QString language);
    ~map_viewer() override;

    bool isClosed() const { return closed; }
    void setClosed(bool value) { closed = value; }

    // The main window's geometry when it created the panel (kept, traced).
    void setStoredRect(QRect rect);
    void setErrorLabelStyle(QString style);
    // The page's language is fixed at construction; this has no effect.
    void setMapLanguage(QString language);

    // Relayed positions, counted for the whole program (not per panel): the
    // 6th starts a reverse geocoding, the 11th shows its address.
    static int geocodeCounter();
    static void setGeocodeCounter(int value);

    // The page for a language: "qrc:///Quarnix/Resources/test.html" and the
    // like; empty for a language without a page.
    static QString pageFor(const QString& language);

    MapNetworkManager* networkManager() const { return network; }
    map_thread* relay() const { return relayThread; }
    bool isPageLoaded() const { return pageLoaded; }
    QRect storedRect() const { return stored; }

    Ui::map_viewer ui;

signals:
    void mapviewClosed();
    void webLoadStart();

public slots:
    void passDataFromGps(bool reset, float latitude, float longitude);
    void mapDataReset();
    void webPageStart();
    void webPageEmpty();
    void locationUpdated(bool reset, float latitude, float longitude);
    void loadFinished(bool ok);
    void loadResult(QNetworkReply* reply);
    void addJSObject();
    void statusBarMessage(const QString& text);
    void titleChanged(const QString& title);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // Runs a script in the page and gives its result.
    virtual QVariant runScript(const QString& script);

private:
    QString language;
    bool closed = false;
    bool waitingFirstFix = true;
    bool noPosition = false;
    bool pageLoaded = false;
    bool webShown = false;
    QRect stored;
    // The children as the form lays them out at the base size: every resize
    // scales from these, so the panel's size alone decides their geometry.
    struct FormPlace {
        QWidget* child;
        QRect geometry;
        int pointSize;
    };
    QVector<FormPlace> formPlaces;
    map_thread* relayThread = nullptr;
    MapNetworkManager* network = nullptr;
};
