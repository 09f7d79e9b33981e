#pragma once

#include <QCache>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QString>

class MemoryReply;
class QNetworkDiskCache;

// The map service: the network manager that a map page is given. It answers
// two hosts of its own and passes every other request (the pages and scripts
// in the resources) to the usual handling:
//
//   http://tiles.local/{z}/{x}/{y}.png?lang=ko|en|ja
//     a 256 x 256 street tile: from the online tile source (a setting) through
//     a disk cache in the user's cache folder; on a network failure the cached
//     tile however old; otherwise a tile drawn locally from the offline data,
//     with place names in the language. A tile request never fails, so a page
//     shows a map wherever it is and however the network behaves.
//
//   http://tiles.local/credits?tiles=z/x/y,z/x/y,..&lang=ko|en|ja
//     the credits of the sources of those tiles as they were answered last,
//     as plain text: "© OpenStreetMap contributors" (or "© " and the host of
//     another online source) for tiles from the network or its cache,
//     "Natural Earth, GeoNames" for tiles drawn here; nothing for tiles not
//     answered yet.
//
//   http://geo.local/reverse?lat=..&lon=..&lang=ko|en|ja
//     reverse geocoding as JSON: {"status": "OK", "results": [position,
//     place]}, each result with "formatted_address"; the second is the nearest
//     populated place within 100 km ("Suwon-si, Gyeonggi-do, Republic of
//     Korea", "대한민국 경기도 수원시"). Nothing that near: status
//     "ZERO_RESULTS" and no results.
//
// After a network failure the network is skipped for a while (the offline
// hold), and every online request has a short time-out, so that tiles come
// quickly without a network. The offline data are loaded on first use in a
// worker thread; requests wait for them, and local tiles are drawn in worker
// threads.
class MapNetworkManager : public QNetworkAccessManager {
    Q_OBJECT

public:
    static const char tileHost[];      // "tiles.local"
    static const char geocoderHost[];  // "geo.local"
    static constexpr double placeRadiusKm = 100;

    explicit MapNetworkManager(QObject* parent = nullptr);

    // The online source of street tiles, a URL with {z}, {x} and {y}; empty
    // means offline only. The default is the environment's VELMOR_MAP_TILES
    // when it is set, else the OpenStreetMap standard tiles.
    static QString defaultTileSource();
    void setTileSource(const QString& urlTemplate);
    QString tileSource() const { return source; }

    // Where online tiles are kept; by default "map-tiles" in the user's cache
    // folder. Set before the first tile request.
    void setCacheFolder(const QString& folder);

    // Time allowed for one online tile.
    void setNetworkTimeout(int ms) { timeoutMs = ms; }

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request,
                                 QIODevice* outgoingData) override;

private:
    struct Tile {
        int z = 0, x = 0, y = 0;
        QString language;
        bool hints = true;  // drawn locally with the nearest place's name at street zoom
        QString key() const;
    };
    void answerTile(MemoryReply* reply, const Tile& tile);
    void fetchOnline(MemoryReply* reply, const Tile& tile);
    bool answerFromCache(MemoryReply* reply, const Tile& tile, const QUrl& url);
    // Answers a tile and remembers the credit of where it came from.
    void respondTile(MemoryReply* reply, const Tile& tile, const QByteArray& png,
                     const QByteArray& origin);
    QString onlineCredit() const;
    // The credits line of the tiles "z/x/y" in the language.
    QString creditsFor(const QStringList& tiles, const QString& language) const;
    void answerLocal(MemoryReply* reply, const Tile& tile);
    void answerGeocode(MemoryReply* reply, const QUrl& url);
    QUrl onlineUrl(const Tile& tile) const;
    bool networkSkipped() const;

    QString source;
    QString cachePath;
    int timeoutMs = 3000;
    // How long the network is skipped after a network-level failure.
    static constexpr int holdMs = 60000;
    bool offline = false;
    QElapsedTimer offlineSince;

    // Online requests go through a manager of their own: their failures are
    // handled here and never reach whoever watches this manager's replies.
    QNetworkAccessManager* upstream = nullptr;
    QNetworkDiskCache* diskCache = nullptr;
    // Locally drawn tiles as PNG, by tile; cost in KiB.
    QCache<QString, QByteArray> localTiles;
    // The credit of each tile answered, by tile.
    QCache<QString, QString> tileCredits;
};
