/*
 * Loads the map page once offline, in a page that is never shown. The constructor schedules
 * loadPage. loadFinished starts 100 ms checks for drawn tiles. finish drops the page.
 */
#include "MapWarmUp.h"

#include <QTimer>
#include <QWebFrame>
#include <QWebPage>

#include "map/MapData.h"
#include "map/MapNetworkManager.h"
#include "map_viewer.h"

namespace {

// Tiles drawn or not, the page is dropped after this many checks 100 ms apart.
constexpr int maxChecks = 50;

}  // namespace

MapWarmUp::MapWarmUp(QObject* parent, const QString& language, int delayMs)
    : QObject(parent), language(language) {
    connect(&checkTimer, &QTimer::timeout, this, [this] {
        const bool drawn = page->mainFrame()
                               ->evaluateJavaScript(QStringLiteral("map && map.velmorTilesLoaded"))
                               .toBool();
        ready = drawn;
        // ready keeps only the last check's answer, so a page given up after 50 checks ends not
        // ready.
        if (drawn || ++checks >= maxChecks) finish();
    });
    QTimer::singleShot(delayMs, this, &MapWarmUp::loadPage);
}

MapWarmUp::~MapWarmUp() { delete page; }

void MapWarmUp::loadPage() {
    MapData::shared();
    const QString address = map_viewer::pageFor(language);
    // With no page for the language, the warm-up ends at once and ready stays false.
    if (address.isEmpty()) {
        done = true;
        return;
    }
    page = new QWebPage;
    // Offline: the page's tiles are drawn here, and nothing is fetched.
    auto* network = new MapNetworkManager(page);
    network->setTileSource(QString());
    page->setNetworkAccessManager(network);
    page->setViewportSize(QSize(map_viewer::baseWidth, map_viewer::baseHeight));
    connect(page, &QWebPage::loadFinished, this, [this] {
        // A second loadFinished does not restart checks that are already running.
        if (!checkTimer.isActive()) checkTimer.start(100);
    });
    page->mainFrame()->load(QUrl(address));
}

void MapWarmUp::finish() {
    checkTimer.stop();
    // With page set to nullptr, the destructor's delete leaves this page to deleteLater.
    page->deleteLater();
    page = nullptr;
    done = true;
}
