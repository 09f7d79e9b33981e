/*
 * Serves the map pages' tile, credits and reverse-geocoding requests inside the program and hands
 * every other request to the ordinary network manager. A tile first tries the online source
 * through a separate upstream manager and its disk cache, then falls back to the cached copy, then
 * to a PNG drawn on a worker thread and kept in an in-memory cache. A network-level failure starts
 * an offline hold, during which tiles skip the network entirely. Each answered tile records its
 * source's credit under its key, which the credits request reads back later.
 */
#include "MapNetworkManager.h"

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QFutureWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkDiskCache>
#include <QStandardPaths>
#include <QTimer>
#include <QUrlQuery>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>
#include <memory>

#include "LocalTileRenderer.h"
#include "MapData.h"
#include "MapResources.h"
#include "MemoryReply.h"

Q_LOGGING_CATEGORY(velmorMapServiceLog, "velmor.map.service", QtWarningMsg)

const char MapNetworkManager::tileHost[] = "tiles.local";
const char MapNetworkManager::geocoderHost[] = "geo.local";

namespace {

const char osmTiles[] = "https://tile.openstreetmap.org/{z}/{x}/{y}.png";
// The tile servers' usage policies ask for an agent that names the program.
const char userAgent[] = "Velmor2_MediaPlayer/1.0 (dash camera viewer; map tab)";
// Upper size of the on-disk cache of online tiles: 100 MiB.
constexpr qint64 diskCacheBytes = 100LL * 1024 * 1024;
// Capacity of localTiles in KiB (32 MiB), matching the per-tile cost in KiB set in answerLocal.
constexpr int localTileCacheKiB = 32 * 1024;
// Tiles whose credit is remembered: far more than a view holds.
constexpr int tileCreditCount = 20000;
// The data the tiles drawn here are made of.
const char localCredit[] = "Natural Earth, GeoNames";
// Highest zoom accepted in a tile path; it also keeps 1 << z well inside an int.
constexpr int maxZoom = 22;

// Errors below 200 are failures to reach the server at all (connection,
// name lookup, time-out, proxy); the others are answers of a server.
bool networkLevel(QNetworkReply::NetworkError error) {
    return error != QNetworkReply::NoError && int(error) < 200;
}

QString languageOf(const QUrl& url) {
    const QString language = QUrlQuery(url).queryItemValue(QStringLiteral("lang"));
    // Any other language, or none, becomes en, so tile keys carry only ko, ja or en.
    return language == QLatin1String("ko") || language == QLatin1String("ja")
               ? language
               : QStringLiteral("en");
}

}  // namespace

MapNetworkManager::MapNetworkManager(QObject* parent)
    : QNetworkAccessManager(parent),
      source(defaultTileSource()),
      cachePath(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                QStringLiteral("/map-tiles")),
      upstream(new QNetworkAccessManager(this)),
      localTiles(localTileCacheKiB),
      tileCredits(tileCreditCount) {
    initMapResources();
    // Tiles are drawn in worker threads; the font database is set up here
    // first, on the GUI thread.
    QFontMetrics(QFont(QStringLiteral("Noto Sans CJK KR"))).height();
    // Starts loading the offline data in the background now, so the first local tile or geocode
    // has less to wait for.
    MapData::shared();
}

QString MapNetworkManager::defaultTileSource() {
    // The environment variable overrides the built-in source; a value that is empty after trimming
    // means offline only.
    if (qEnvironmentVariableIsSet("VELMOR_MAP_TILES"))
        return QString::fromLocal8Bit(qgetenv("VELMOR_MAP_TILES")).trimmed();
    return QLatin1String(osmTiles);
}

void MapNetworkManager::setTileSource(const QString& urlTemplate) {
    source = urlTemplate.trimmed();
    // A new source clears the offline flag, so the next tile tries the network at once.
    offline = false;
}

void MapNetworkManager::setCacheFolder(const QString& folder) {
    cachePath = folder;
    // Before the first online tile there is no disk cache yet; it is created later from cachePath.
    if (diskCache) diskCache->setCacheDirectory(folder);
}

QString MapNetworkManager::Tile::key() const {
    // Language first, then z/x/y: creditsFor rebuilds keys as language, a slash and a z/x/y name,
    // which must match this form.
    return QStringLiteral("%1/%2/%3/%4").arg(language).arg(z).arg(x).arg(y);
}

QNetworkReply* MapNetworkManager::createRequest(Operation operation, const QNetworkRequest& request,
                                                QIODevice* outgoingData) {
    const QUrl url = request.url();
    // Only plain http to the two own hosts is answered here; https or any other host goes to the
    // base manager.
    const bool ours =
        url.scheme() == QLatin1String("http") &&
        (url.host() == QLatin1String(tileHost) || url.host() == QLatin1String(geocoderHost));
    if (!ours) return QNetworkAccessManager::createRequest(operation, request, outgoingData);

    auto* reply = new MemoryReply(operation, request, this);
    if (operation != GetOperation) {
        reply->fail(405, QNetworkReply::ContentOperationNotPermittedError,
                    QStringLiteral("only GET is served"));
    } else if (url.host() == QLatin1String(geocoderHost)) {
        if (url.path() == QLatin1String("/reverse"))
            answerGeocode(reply, url);
        else
            reply->fail(404, QNetworkReply::ContentNotFoundError,
                        QStringLiteral("no such service"));
    } else if (url.path() == QLatin1String("/credits")) {
        const QUrlQuery query(url);
        // A missing or empty tiles list gives an empty credits line.
        const QStringList tiles = query.queryItemValue(QStringLiteral("tiles"))
                                      .split(QLatin1Char(','), Qt::SkipEmptyParts);
        reply->respond("text/plain; charset=utf-8", creditsFor(tiles, languageOf(url)).toUtf8(),
                       "local");
    } else {
        // /{z}/{x}/{y}.png
        const QStringList parts = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
        Tile tile;
        bool okZ = false, okX = false, okY = false;
        // Example: the path /5/27/12.png splits into 5, 27 and 12.png, and chopped(4) drops .png
        // to give y = 12.
        if (parts.size() == 3 && parts[2].endsWith(QLatin1String(".png"))) {
            tile.z = parts[0].toInt(&okZ);
            tile.x = parts[1].toInt(&okX);
            tile.y = parts[2].chopped(4).toInt(&okY);
        }
        // x and y must lie in 0 .. 2^z - 1, at z = 5 that is 0 .. 31; a malformed or out-of-range
        // path gets a 404.
        const bool valid = okZ && okX && okY && tile.z >= 0 && tile.z <= maxZoom && tile.x >= 0 &&
                           tile.x < (1 << tile.z) && tile.y >= 0 && tile.y < (1 << tile.z);
        if (valid) {
            tile.language = languageOf(url);
            // Hints stay on unless the query says exactly hints=0.
            tile.hints =
                QUrlQuery(url).queryItemValue(QStringLiteral("hints")) != QLatin1String("0");
            answerTile(reply, tile);
        } else {
            reply->fail(404, QNetworkReply::ContentNotFoundError, QStringLiteral("no such tile"));
        }
    }
    return reply;
}

QUrl MapNetworkManager::onlineUrl(const Tile& tile) const {
    QString url = source;
    // Each placeholder is replaced wherever it occurs; a template without placeholders gives the
    // same URL for every tile.
    url.replace(QLatin1String("{z}"), QString::number(tile.z));
    url.replace(QLatin1String("{x}"), QString::number(tile.x));
    url.replace(QLatin1String("{y}"), QString::number(tile.y));
    return QUrl(url);
}

bool MapNetworkManager::networkSkipped() const {
    // The hold lasts holdMs (60 s) from the last network-level failure; afterwards tiles try the
    // network again, while offline itself stays set until a tile actually arrives from the
    // network.
    return offline && offlineSince.isValid() && offlineSince.elapsed() < holdMs;
}

void MapNetworkManager::answerTile(MemoryReply* reply, const Tile& tile) {
    const QUrl url = onlineUrl(tile);
    // An empty source, an invalid URL or a file URL never goes online: the tile is drawn locally.
    if (source.isEmpty() || !url.isValid() || url.isLocalFile()) {
        answerLocal(reply, tile);
        return;
    }
    // Created on the first online tile and parented to upstream, which uses it for every online
    // request.
    if (!diskCache) {
        QDir().mkpath(cachePath);
        diskCache = new QNetworkDiskCache(upstream);
        diskCache->setCacheDirectory(cachePath);
        diskCache->setMaximumCacheSize(diskCacheBytes);
        upstream->setCache(diskCache);
    }
    if (networkSkipped()) {
        // During the hold: the cached copy if there is one, else a local drawing, with no network
        // request at all.
        if (!answerFromCache(reply, tile, url)) answerLocal(reply, tile);
        return;
    }
    fetchOnline(reply, tile);
}

void MapNetworkManager::fetchOnline(MemoryReply* reply, const Tile& tile) {
    QNetworkRequest request(onlineUrl(tile));
    request.setHeader(QNetworkRequest::UserAgentHeader, QLatin1String(userAgent));
    // PreferNetwork still lets the disk cache answer with a copy it holds as fresh;
    // SourceIsFromCacheAttribute later tells which happened.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::PreferNetwork);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* online = upstream->get(request);
    // The transfer time-out does not cover every stage (a name lookup that
    // hangs, say); this guard ends the request whatever it waits for.
    QTimer::singleShot(timeoutMs + 500, online, [online] {
        if (!online->isFinished()) online->abort();
    });
    // If the page gives up on the tile, the online request is aborted too.
    connect(reply, &MemoryReply::abandoned, online, &QNetworkReply::abort);
    // deleteLater waits for the event loop, so the handler below can still read online after this
    // runs.
    connect(online, &QNetworkReply::finished, online, &QObject::deleteLater);
    connect(online, &QNetworkReply::finished, reply, [this, reply, online, tile] {
        // An abandoned reply needs no answer.
        if (reply->isAborted()) return;
        const QNetworkReply::NetworkError error = online->error();
        if (error == QNetworkReply::NoError) {
            const bool fromCache =
                online->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool();
            // Only a real network answer ends the offline state; a cache hit says nothing about
            // the network.
            if (!fromCache) offline = false;
            respondTile(reply, tile, online->readAll(), fromCache ? "cache" : "network");
            return;
        }
        qCDebug(velmorMapServiceLog) << "online tile failed:" << online->url() << error;
        // Only failures to reach the server start the hold; an error answered by the server, such
        // as a 404, does not.
        if (networkLevel(error)) {
            offline = true;
            offlineSince.start();
        }
        // Any failure, network or server, falls back to the cached copy and then to a local
        // drawing, so the page still gets a tile.
        if (!answerFromCache(reply, tile, online->request().url())) answerLocal(reply, tile);
    });
}

bool MapNetworkManager::answerFromCache(MemoryReply* reply, const Tile& tile, const QUrl& url) {
    if (!diskCache) return false;
    // The cache hands over the device to the caller; unique_ptr deletes it on every return path.
    std::unique_ptr<QIODevice> cached(diskCache->data(url));
    if (!cached) return false;
    const QByteArray body = cached->readAll();
    // An empty cached body counts as a miss.
    if (body.isEmpty()) return false;
    respondTile(reply, tile, body, "cache");
    return true;
}

void MapNetworkManager::answerLocal(MemoryReply* reply, const Tile& tile) {
    // Hinted and plain drawings of one tile differ, so they are cached apart, e.g.
    // ko/14/13970/6344 and ko/14/13970/6344/plain.
    const QString drawnKey = tile.hints ? tile.key() : tile.key() + QStringLiteral("/plain");
    if (const QByteArray* png = localTiles.object(drawnKey)) {
        respondTile(reply, tile, *png, "local");
        return;
    }
    // Bound to reply: if the reply is destroyed before the data is loaded, nothing is drawn.
    MapData::whenLoaded(reply, [this, reply, tile, drawnKey](MapData::Ptr data) {
        if (reply->isAborted()) return;
        auto* watcher = new QFutureWatcher<QByteArray>(reply);
        connect(watcher, &QFutureWatcher<QByteArray>::finished, reply,
                [this, reply, watcher, tile, drawnKey] {
                    watcher->deleteLater();
                    const QByteArray png = watcher->result();
                    // Cost in KiB, at least 1: a 20000-byte PNG costs 19 of the 32768 units.
                    localTiles.insert(drawnKey, new QByteArray(png), qMax(1, png.size() / 1024));
                    respondTile(reply, tile, png, "local");
                });
        // data is captured by shared pointer, so the offline data outlives the drawing task.
        watcher->setFuture(QtConcurrent::run([data, tile] {
            return LocalTileRenderer::renderPng(*data, tile.z, tile.x, tile.y, tile.language,
                                                tile.hints);
        }));
    });
}

void MapNetworkManager::respondTile(MemoryReply* reply, const Tile& tile, const QByteArray& png,
                                    const QByteArray& origin) {
    // Keyed by tile.key(), so a later answer for the same tile and language overwrites the earlier
    // credit.
    tileCredits.insert(
        tile.key(), new QString(origin == "local" ? QLatin1String(localCredit) : onlineCredit()));
    reply->respond("image/png", png, origin);
}

QString MapNetworkManager::onlineCredit() const {
    // The source's host with every placeholder set to 0; only the host is used.
    const QString host = onlineUrl(Tile()).host();
    if (host == QLatin1String("openstreetmap.org") ||
        host.endsWith(QLatin1String(".openstreetmap.org")))
        return QStringLiteral("\u00a9 OpenStreetMap contributors");
    // Another online source is credited by its host; an empty host gives an empty credit, which
    // creditsFor skips.
    return host.isEmpty() ? QString() : QStringLiteral("\u00a9 ") + host;
}

QString MapNetworkManager::creditsFor(const QStringList& tiles, const QString& language) const {
    QStringList online;
    bool local = false;
    for (const QString& name : tiles) {
        // Tiles not answered yet, or already dropped from the cache, add nothing.
        const QString* credit = tileCredits.object(language + QLatin1Char('/') + name);
        if (!credit || credit->isEmpty()) continue;
        if (*credit == QLatin1String(localCredit))
            local = true;
        else if (!online.contains(*credit))
            online << *credit;
    }
    // Online credits are deduplicated and sorted; the local credit, if any tile used it, comes
    // last.
    online.sort();
    if (local) online << QLatin1String(localCredit);
    return online.join(QStringLiteral(", "));
}

void MapNetworkManager::answerGeocode(MemoryReply* reply, const QUrl& url) {
    const QUrlQuery query(url);
    bool okLat = false, okLon = false;
    const double latitude = query.queryItemValue(QStringLiteral("lat")).toDouble(&okLat);
    const double longitude = query.queryItemValue(QStringLiteral("lon")).toDouble(&okLon);
    const QString language = languageOf(url);
    // Values that are not numbers, or lie outside ±90 and ±180, give status INVALID_REQUEST with
    // no results.
    const bool valid = okLat && okLon && std::isfinite(latitude) && std::isfinite(longitude) &&
                       std::abs(latitude) <= 90 && std::abs(longitude) <= 180;
    // Even an invalid request waits for the offline data before it is answered.
    MapData::whenLoaded(reply, [reply, latitude, longitude, language, valid](MapData::Ptr data) {
        QJsonObject answer;
        QJsonArray results;
        // A negative index means no place was found, which gives ZERO_RESULTS.
        const int index = valid ? data->places.nearest(latitude, longitude, placeRadiusKm) : -1;
        auto result = [](const QString& address, double lat, double lon) {
            return QJsonObject{{QStringLiteral("formatted_address"), address},
                               {QStringLiteral("geometry"),
                                QJsonObject{{QStringLiteral("location"),
                                             QJsonObject{{QStringLiteral("lat"), lat},
                                                         {QStringLiteral("lng"), lon}}}}}};
        };
        if (index >= 0) {
            // The most precise result first, as geocoders order them: the
            // position itself, then the place that the map shows.
            results.append(
                result(QStringLiteral("%1, %2").arg(latitude, 0, 'f', 6).arg(longitude, 0, 'f', 6),
                       latitude, longitude));
            const PlaceTable::Place& place = data->places.place(index);
            results.append(
                result(data->places.address(index, language), place.latitude, place.longitude));
        }
        answer.insert(QStringLiteral("status"), !valid       ? QStringLiteral("INVALID_REQUEST")
                                                : index >= 0 ? QStringLiteral("OK")
                                                             : QStringLiteral("ZERO_RESULTS"));
        answer.insert(QStringLiteral("results"), results);
        reply->respond("application/json; charset=utf-8",
                       QJsonDocument(answer).toJson(QJsonDocument::Compact), "local");
    });
}
