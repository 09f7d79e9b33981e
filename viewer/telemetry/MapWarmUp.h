#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QWebPage;

// Prepares the map tab's first opening while nobody waits for it, a while
// after the window's start: the offline map data start loading in a worker
// thread, and the map page is loaded offline once in a page nobody sees and
// then dropped. That leaves the web engine started, the page's scripts and the
// tile drawing warm, so the map tab's own page loads as quickly as any later
// one.
class MapWarmUp : public QObject {
    Q_OBJECT

public:
    // Owned by parent; starts after delayMs of the event loop.
    MapWarmUp(QObject* parent, const QString& language, int delayMs);
    ~MapWarmUp() override;

    // True once the page is dropped; ready when it had loaded with its tiles.
    bool isDone() const { return done; }
    bool isReady() const { return ready; }

private:
    void loadPage();
    void finish();

    QString language;
    QWebPage* page = nullptr;
    QTimer checkTimer;
    int checks = 0;
    bool done = false;
    bool ready = false;
};
