// The map service: the offline geocoder and its place table, the world shapes
// reader, the locally drawn tiles, and the network manager's tile chain
// (online source, cache, local drawing) against a tile server on 127.0.0.1.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <cmath>
#include <random>

#include "map/LocalTileRenderer.h"
#include "map/MapData.h"
#include "map/MapNetworkManager.h"
#include "map/PlaceTable.h"
#include "map/WorldShapes.h"

namespace {

const MapData& data() {
    static const MapData::Ptr loaded = MapData::loadFromResources();
    return *loaded;
}

QString addressAt(double lat, double lon, const char* language) {
    const int index = data().places.nearest(lat, lon, MapNetworkManager::placeRadiusKm);
    return index < 0 ? QStringLiteral("<none>")
                     : data().places.address(index, QString::fromLatin1(language));
}

int tileX(double lon, int z) { return int(std::floor((lon + 180.0) / 360.0 * (1 << z))); }
int tileY(double lat, int z) {
    const double s = std::sin(lat * M_PI / 180.0);
    return int(std::floor((0.5 - std::log((1 + s) / (1 - s)) / (4 * M_PI)) * (1 << z)));
}

}  // namespace

TEST(MapGeocoder, KnownPlacesInThreeLanguages) {
    ASSERT_GT(data().places.size(), 20000);
    const struct {
        double lat, lon;
        const char* language;
        const char* address;
    } cases[] = {
        // The map's default centre, east of Suwon's centre.
        {37.274874, 127.080403, "en", "Suwon-si, Gyeonggi-do, Republic of Korea"},
        {37.274874, 127.080403, "ko", "대한민국 경기도 수원시"},
        {37.274874, 127.080403, "ja", "韓国 京畿道 水原市"},
        // City and state of the same name appear once.
        {35.6895, 139.6917, "en", "Tokyo, Japan"},
        {35.6895, 139.6917, "ja", "日本 東京都"},
        {34.6937, 135.5022, "ko", "일본 오사카 부 오사카 시"},
        // Mid-Pacific: nothing within 100 km.
        {0.0, -150.0, "en", "<none>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(addressAt(c.lat, c.lon, c.language), QString::fromUtf8(c.address))
            << c.lat << ", " << c.lon << " " << c.language;
}

// The grid search must find exactly what a scan of every place finds.
TEST(MapGeocoder, GridSearchAgreesWithFullScan) {
    const PlaceTable& places = data().places;
    std::mt19937 rng(12);
    std::uniform_real_distribution<double> lat(-70, 80), lon(-180, 180), jitter(-0.8, 0.8);
    for (int i = 0; i < 1500; ++i) {
        // Half the positions near a place (so that most have an answer).
        double a = lat(rng), b = lon(rng);
        if (i % 2) {
            const PlaceTable::Place& p = places.place(int(rng() % places.size()));
            a = std::clamp(p.latitude + jitter(rng), -89.0, 89.0);
            b = std::remainder(p.longitude + jitter(rng), 360.0);
        }
        const double cosLat = std::cos(a * M_PI / 180.0);
        int best = -1;
        double bestD2 = 1e300;
        for (int k = 0; k < places.size(); ++k) {
            const double dLat = places.place(k).latitude - a;
            const double dLon = std::remainder(places.place(k).longitude - b, 360.0) * cosLat;
            if (dLat * dLat + dLon * dLon < bestD2) {
                bestD2 = dLat * dLat + dLon * dLon;
                best = k;
            }
        }
        double km = -1;
        const int found = places.nearest(a, b, 100, &km);
        if (found >= 0) {
            EXPECT_EQ(found, best) << a << ", " << b;
            EXPECT_LE(km, 100.0);
        } else {
            // Nothing within 100 km: the nearest lies beyond (small slack for
            // the flat-earth ranking).
            EXPECT_GT(std::sqrt(bestD2) * 111.195, 99.0) << a << ", " << b;
        }
    }
}

TEST(MapGeocoder, SmallTableRules) {
    // Columns: lat, lon, population, code, then en, ko and ja city/state/country.
    const QByteArray table =
        "37.5660\t126.9784\t10349312\tKR\tSeoul\tSeoul\tRepublic of Korea\t서울\t\t대한민국\t\t\t\n"
        "-16.80\t179.95\t5000\tFJ\tEastcape\tNorthern\tFiji\t\t\t피지\t\t\t\n"
        "not\ta\tplace\n"
        "-16.80\t-179.80\t900\tFJ\tWestcape\tNorthern\tFiji\t\t\t\t\t\t\n";
    PlaceTable places;
    ASSERT_TRUE(places.load(table));
    ASSERT_EQ(places.size(), 3);
    const int seoul = places.nearest(37.5, 127.0, 100);
    ASSERT_GE(seoul, 0);
    EXPECT_EQ(places.address(seoul, "en"), "Seoul, Republic of Korea");
    // Korean where the table has it, English where it has not.
    EXPECT_EQ(places.address(seoul, "ko"), "대한민국 Seoul 서울");
    EXPECT_EQ(places.name(seoul, "ja"), "Seoul");
    // Across the date line: the nearest place lies on the other side.
    EXPECT_EQ(places.name(places.nearest(-16.80, -179.99, 100), "en"), "Eastcape");
    EXPECT_EQ(places.name(places.nearest(-16.80, -179.85, 100), "en"), "Westcape");
    EXPECT_EQ(places.nearest(-16.80, 178.0, 100), -1);
    for (double bad : {std::nan(""), 91.0, -1e9}) EXPECT_EQ(places.nearest(bad, 0, 100), -1) << bad;
    EXPECT_FALSE(PlaceTable().load(QByteArray()));
}

TEST(MapWorldShapes, RejectsMalformedData) {
    QFile file(QStringLiteral(":/velmor/mapdata/world.shapes"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    WorldShapes shapes;
    ASSERT_TRUE(shapes.load(good));
    EXPECT_EQ(shapes.levelFor(0).maxZoom, 2);
    EXPECT_GT(shapes.levelFor(18).land.size(), shapes.levelFor(0).land.size());

    QByteArray badMagic = good;
    badMagic[0] = 'X';
    QByteArray hugeCount = good.left(16);
    hugeCount[8] = char(0xff);  // a land count far beyond the data
    for (const QByteArray& bad : {QByteArray(), badMagic, good.left(4), good.left(good.size() / 3),
                                  good.left(good.size() - 1), hugeCount})
        EXPECT_FALSE(WorldShapes().load(bad)) << bad.size();
}

TEST(MapLocalTiles, LandSeaAndNames) {
    auto at = [](int z, double lat, double lon, const char* language) {
        return LocalTileRenderer::render(data(), z, tileX(lon, z), tileY(lat, z),
                                         QString::fromLatin1(language));
    };
    const QImage suwon = at(15, 37.274874, 127.080403, "en");
    const QImage pacific = at(15, 0.0, -150.0, "en");
    ASSERT_EQ(suwon.size(), QSize(256, 256));
    EXPECT_NE(suwon.pixel(128, 128), pacific.pixel(128, 128));
    EXPECT_EQ(pacific.pixel(10, 10), pacific.pixel(250, 250));
    // At zoom 9 Seoul's name is drawn, in the language of the page.
    const QImage english = at(9, 37.566, 126.978, "en");
    const QImage korean = at(9, 37.566, 126.978, "ko");
    EXPECT_NE(english, korean);
    EXPECT_EQ(at(9, 37.566, 126.978, "en"), english);  // the same tile draws the same
    // Out of range: plain sea, no crash.
    EXPECT_EQ(LocalTileRenderer::render(data(), 3, 0, 99, "en").pixel(5, 5), pacific.pixel(5, 5));
}

// Tiles with a name on them: pixels of the dark text colour.
int textPixels(const QImage& tile) {
    int dark = 0;
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x) dark += qGray(tile.pixel(x, y)) < 128;
    return dark;
}

// The zooms the maps open at (the tab 15, the report 16): a view of the map
// tab's size around the car names the nearest place on several of its tiles;
// far out at sea no tile names anything.
TEST(MapLocalTiles, StreetZoomsNameTheNearestPlace) {
    for (int z : {15, 16}) {
        const int x0 = tileX(127.080403, z) - 1, y0 = tileY(37.274874, z) - 1;
        int named = 0;
        for (int y = y0; y < y0 + 2; ++y)
            for (int x = x0; x < x0 + 3; ++x) {
                named += textPixels(LocalTileRenderer::render(data(), z, x, y, "ko")) > 40;
                // Suwon's centre lies some 6 km west of the car.
                const LocalTileRenderer::Hint hint =
                    LocalTileRenderer::hintFor(data(), z, x, y, "ja");
                if (hint.place < 0) continue;
                EXPECT_EQ(hint.name, QString::fromUtf8("水原市"));
                EXPECT_TRUE(hint.way.startsWith(QChar(0x2190))) << hint.way.toStdString();
                EXPECT_TRUE(hint.way.endsWith(" km")) << hint.way.toStdString();
            }
        EXPECT_GE(named, 2) << "zoom " << z;
        EXPECT_EQ(
            textPixels(LocalTileRenderer::render(data(), z, tileX(-150, z), tileY(0, z), "ko")), 0);
    }
}

namespace {

// A tile server on 127.0.0.1: every GET is answered with one magenta PNG, or
// never answered when silent.
class TileServer : public QTcpServer {
public:
    explicit TileServer(bool silent = false) : silent(silent) {
        QImage image(256, 256, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    request += socket->readAll();
                    if (!request.contains("\r\n\r\n")) return;
                    ++requests;
                    request.clear();
                    if (this->silent) return;
                    socket->write(
                        "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n"
                        "Cache-Control: max-age=0\r\nConnection: close\r\n"
                        "Content-Length: " +
                        QByteArray::number(png.size()) + "\r\n\r\n" + png);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString tileSource() const {
        return QStringLiteral("http://127.0.0.1:%1/{z}/{x}/{y}.png").arg(serverPort());
    }
    bool silent;
    QByteArray png;
    QByteArray request;
    int requests = 0;
};

struct Answer {
    QNetworkReply::NetworkError error = QNetworkReply::UnknownNetworkError;
    QByteArray source;
    QByteArray body;
    QImage image;
};

Answer get(QNetworkAccessManager& network, const QString& url, int ms = 15000) {
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(url)));
    Answer a;
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, ms)) return a;
    a.error = reply->error();
    a.source = reply->rawHeader("X-Map-Source");
    a.body = reply->readAll();
    a.image = QImage::fromData(a.body);
    reply->deleteLater();
    return a;
}

}  // namespace

// Network, then the cache once the server is gone, then a locally drawn tile
// for one never fetched; the page sees no error on the way.
TEST(MapNetworkService, TileFromNetworkThenCacheThenLocal) {
    QTemporaryDir cache;
    auto server = std::make_unique<TileServer>();
    MapNetworkManager network;
    network.setCacheFolder(cache.path());
    network.setTileSource(server->tileSource());
    int failures = 0;
    QObject::connect(&network, &QNetworkAccessManager::finished,
                     [&](QNetworkReply* r) { failures += r->error() != QNetworkReply::NoError; });

    const QString tile = QStringLiteral("http://tiles.local/12/3490/1584.png?lang=ko");
    const Answer online = get(network, tile);
    EXPECT_EQ(online.error, QNetworkReply::NoError);
    EXPECT_EQ(online.source, "network");
    EXPECT_EQ(online.image.pixel(100, 100), QColor(Qt::magenta).rgb());
    EXPECT_EQ(server->requests, 1);

    server.reset();  // the network is gone
    const Answer cached = get(network, tile);
    EXPECT_EQ(cached.error, QNetworkReply::NoError);
    EXPECT_EQ(cached.source, "cache");
    EXPECT_EQ(cached.image.pixel(100, 100), QColor(Qt::magenta).rgb());

    const Answer local =
        get(network, QStringLiteral("http://tiles.local/12/3491/1584.png?lang=ko"));
    EXPECT_EQ(local.error, QNetworkReply::NoError);
    EXPECT_EQ(local.source, "local");
    ASSERT_EQ(local.image.size(), QSize(256, 256));
    EXPECT_NE(local.image.pixel(100, 100), QColor(Qt::magenta).rgb());
    EXPECT_EQ(failures, 0);
}

// The credits name the sources of the tiles asked about, each as it was
// answered: the online source for tiles from the network or its cache, the
// offline data for tiles drawn here.
TEST(MapNetworkService, CreditsNameTheSourcesOfTheTiles) {
    QTemporaryDir cache;
    TileServer server;
    MapNetworkManager network;
    network.setCacheFolder(cache.path());
    network.setTileSource(server.tileSource());
    ASSERT_EQ(get(network, "http://tiles.local/12/3490/1584.png?lang=ko").source, "network");
    network.setTileSource(QString());
    ASSERT_EQ(get(network, "http://tiles.local/12/3491/1584.png?lang=ko").source, "local");

    const struct {
        const char* tiles;
        const char* language;
        const char* credits;
    } cases[] = {
        {"12/3491/1584", "ko", "Natural Earth, GeoNames"},
        {"12/3490/1584", "ko", "\u00a9 127.0.0.1"},
        {"12/3490/1584,12/3491/1584,12/3490/1584", "ko",
         "\u00a9 127.0.0.1, Natural Earth, GeoNames"},
        // Not answered yet, or in another language: nothing to name.
        {"12/3492/1584", "ko", ""},
        {"12/3491/1584", "ja", ""},
        {"", "ko", ""},
    };
    for (const auto& c : cases) {
        const Answer a = get(
            network,
            QStringLiteral("http://tiles.local/credits?lang=%1&tiles=%2").arg(c.language, c.tiles));
        EXPECT_EQ(a.error, QNetworkReply::NoError);
        EXPECT_EQ(a.body.toStdString(), std::string(c.credits)) << c.tiles;
    }
}

// A server that never answers costs the time-out, then the network is skipped.
TEST(MapNetworkService, SilentServerTimesOutToLocalTiles) {
    QTemporaryDir cache;
    TileServer server(/*silent=*/true);
    MapNetworkManager network;
    network.setCacheFolder(cache.path());
    network.setTileSource(server.tileSource());
    network.setNetworkTimeout(300);
    const Answer first = get(network, QStringLiteral("http://tiles.local/5/27/12.png"));
    EXPECT_EQ(first.error, QNetworkReply::NoError);
    EXPECT_EQ(first.source, "local");
    const int asked = server.requests;
    EXPECT_EQ(asked, 1);
    const Answer second = get(network, QStringLiteral("http://tiles.local/5/28/12.png"));
    EXPECT_EQ(second.source, "local");
    EXPECT_EQ(server.requests, asked);  // held offline: not asked again
}

TEST(MapNetworkService, ReverseGeocodingAnswer) {
    MapNetworkManager network;
    auto results = [&](const QString& query) {
        const Answer a = get(network, "http://geo.local/reverse?" + query);
        EXPECT_EQ(a.error, QNetworkReply::NoError) << query.toStdString();
        return QJsonDocument::fromJson(a.body).object();
    };
    const QJsonObject suwon = results("lat=37.274874&lon=127.080403&lang=ja");
    EXPECT_EQ(suwon["status"].toString(), "OK");
    const QJsonArray list = suwon["results"].toArray();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[1].toObject()["formatted_address"].toString(),
              QString::fromUtf8("韓国 京畿道 水原市"));
    EXPECT_EQ(results("lat=0&lon=-150&lang=en")["status"].toString(), "ZERO_RESULTS");
    EXPECT_EQ(results("lat=abc&lon=1")["status"].toString(), "INVALID_REQUEST");
    EXPECT_NE(get(network, "http://tiles.local/3/99/1.png").error, QNetworkReply::NoError);
}
