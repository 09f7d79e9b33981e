// The map panel and its relay: the relay's passes, the panel's rules for
// positions, the program-wide geocoding count, the resize arithmetic, and the
// real page on the offline service (marker, track, address, error picture).
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>
#include <limits>
#include <tuple>

#include "Wait.h"
#include "geometry/Scaling.h"
#include "map/MapNetworkManager.h"
#include "telemetry/map_thread.h"
#include "telemetry/map_viewer.h"

namespace {

constexpr int passWaitMs = 4000;  // several relay passes, with room for a loaded machine

// Counts a relay's signals on the GUI thread (they come from the relay's own).
struct RelaySignals : QObject {
    explicit RelaySignals(map_thread* relay) {
        connect(relay, &map_thread::webEmpty, this, [this] { ++empty; });
        connect(relay, &map_thread::webStart, this, [this] { ++start; });
        connect(relay, &map_thread::updated, this, [this](bool reset, float lat, float lon) {
            updates << std::make_tuple(reset, lat, lon);
        });
    }
    int empty = 0;
    int start = 0;
    QList<std::tuple<bool, float, float>> updates;
};

// A panel whose page scripts are recorded and answered instead of run.
class ScriptedPanel : public map_viewer {
public:
    explicit ScriptedPanel(const char* language = "en")
        : map_viewer(nullptr, Qt::WindowFlags(), QString::fromLatin1(language)) {}
    QStringList scripts;
    QString address = QStringLiteral("Somewhere");

protected:
    QVariant runScript(const QString& script) override {
        scripts << script;
        if (script == QLatin1String("getaddress()")) return address;
        return QVariant();
    }
};

// A panel that runs its page offline.
std::unique_ptr<map_viewer> offlinePanel(const char* language) {
    auto panel =
        std::make_unique<map_viewer>(nullptr, Qt::WindowFlags(), QString::fromLatin1(language));
    panel->networkManager()->setTileSource(QString());
    panel->resize(map_viewer::baseWidth, map_viewer::baseHeight);
    panel->show();
    return panel;
}

QVariant js(map_viewer& panel, const QString& script) {
    return panel.ui.webView->page()->mainFrame()->evaluateJavaScript(script);
}

// The place named under the marker, with " cut" where the view's edge cuts it
// and " covered" where a control of the map lies on it.
const char placeLabelScript[] =
    "(function () {"
    "  var t = document.querySelector('.velmor-place');"
    "  if (!t) return 'none';"
    "  var c = map.getContainer().getBoundingClientRect(), r = t.getBoundingClientRect();"
    "  var said = t.textContent;"
    "  if (r.left < c.left || r.right > c.right || r.top < c.top || r.bottom > c.bottom)"
    "    said += ' cut';"
    "  var controls = document.querySelectorAll('.leaflet-control');"
    "  for (var i = 0; i < controls.length; ++i) {"
    "    var k = controls[i].getBoundingClientRect();"
    "    if (r.left < k.right && k.left < r.right && r.top < k.bottom && k.top < r.bottom)"
    "      return said + ' covered';"
    "  }"
    "  return said;"
    "})()";

bool loadPage(map_viewer& panel) {
    panel.webPageStart();
    return QTest::qWaitFor(
        [&] { return panel.isPageLoaded() && js(panel, "map && map.velmorTilesLoaded").toBool(); },
        20000);
}

}  // namespace

TEST(MapRelay, PassesEmptyThenLoadsAndRelaysTheLastPosition) {
    map_thread relay(nullptr);
    RelaySignals seen(&relay);
    relay.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.empty == 1; }, passWaitMs));

    relay.webLoadStart();
    relay.setLocation(false, 1.0f, 2.0f);
    relay.setLocation(true, 37.5f, 127.25f);  // a burst: only the last goes out
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return seen.start == 1 && seen.updates.size() == 1; }, passWaitMs));
    EXPECT_EQ(seen.updates[0], std::make_tuple(true, 37.5f, 127.25f));

    // Later passes neither repeat the position nor bring the error picture back.
    EXPECT_TRUE(
        holdsFor([&] { return seen.updates.size() == 1 && seen.empty == 1 && seen.start == 1; },
                 2 * map_thread::passIntervalMs + 200))
        << seen.updates.size() << " updates, " << seen.empty << " empty, " << seen.start
        << " start";

    relay.stopRelay();
    EXPECT_TRUE(relay.isFinished());
}

TEST(MapPanelRules, FirstFixNeedsBothValuesNonZero) {
    const struct {
        float lat, lon;
        bool loads;
    } cases[] = {{0, 127.5f, false},
                 {37.5f, 0, false},
                 {0, 0, false},
                 {37.5f, 127.5f, true},
                 {-33.9f, -70.6f, true},
                 // No place on the earth: never given to the page.
                 {37.5f, 1e16f, false},
                 {90.5f, 127.5f, false},
                 {std::numeric_limits<float>::quiet_NaN(), 127.5f, false}};
    for (const auto& c : cases) {
        ScriptedPanel panel;
        QSignalSpy load(&panel, &map_viewer::webLoadStart);
        panel.passDataFromGps(false, c.lat, c.lon);
        EXPECT_EQ(load.count(), c.loads ? 1 : 0) << c.lat << ", " << c.lon;
        // Once the first fix came, later positions no longer ask for a load.
        panel.passDataFromGps(false, 37.5f, 127.5f);
        EXPECT_EQ(load.count(), 1) << c.lat << ", " << c.lon;
    }
}

// From a fresh count the 6th relayed position starts find(), the 11th shows
// the address; a new recording (the reset) does not restart the count.
TEST(MapPanelRules, GeocodingCountAcrossRecordings) {
    map_viewer::setGeocodeCounter(0);
    ScriptedPanel panel;
    QStringList expected;
    auto relay = [&](bool reset, float lat, float lon) {
        panel.locationUpdated(reset, lat, lon);
        if (reset) expected << "resetdata()";
        expected << QString::asprintf("pan(%f, %f)", lat, lon);
    };
    for (int n = 1; n <= 11; ++n) {
        relay(false, 37.25f + n * 0.001f, 127.0f);
        if (n == 6) expected << QString::asprintf("find(%f, %f)", 37.25f + 6 * 0.001f, 127.0f);
        if (n == 11) expected << "getaddress()";
    }
    EXPECT_EQ(panel.scripts, expected);
    EXPECT_EQ(panel.ui.address_label->text(), "Somewhere");
    EXPECT_EQ(map_viewer::geocodeCounter(), 0);

    // A new recording: the map forgets its track, the count goes on, and a
    // second panel shares the count.
    panel.scripts.clear();
    expected.clear();
    for (int n = 1; n <= 3; ++n) relay(n == 1, 35.1f, 129.0f);
    EXPECT_EQ(panel.scripts, expected);
    ScriptedPanel other;
    for (int n = 4; n <= 6; ++n) other.locationUpdated(false, 35.1f, 129.0f);
    EXPECT_TRUE(other.scripts.last().startsWith("find(35.099998, 129.000000)"))
        << other.scripts.last().toStdString();
    // Six decimals with a point, whatever the locale.
    QLocale::setDefault(QLocale(QLocale::German));
    other.locationUpdated(false, 1.5f, 2.25f);
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(other.scripts.last(), "pan(1.500000, 2.250000)");
}

TEST(MapPanelRules, ResizeArithmetic) {
    const QSize base(701, 383), larger(1051, 574), smaller(351, 192);
    const struct {
        QRect from;
        QSize size;
        QRect to;
    } cases[] = {
        {QRect(0, 0, 701, 331), larger, QRect(0, 0, 1051, 496)},
        {QRect(10, 340, 681, 31), larger, QRect(14, 509, 1021, 46)},
        {QRect(0, 0, 701, 381), larger, QRect(0, 0, 1051, 571)},
        // Shrinking truncates toward zero as well.
        {QRect(10, 340, 681, 31), smaller, QRect(6, 171, 341, 16)},
        {QRect(0, 0, 701, 331), base, QRect(0, 0, 701, 331)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(geometry::scaledRect(c.from, base, c.size), c.to) << c.size.width();
    EXPECT_EQ(geometry::scaledPointSize(9, base, larger), 13);
    EXPECT_EQ(geometry::scaledPointSize(9, base, smaller), 5);

    // The panel applies it on a real resize, from the base size the first time.
    ScriptedPanel panel;
    panel.resize(larger);
    panel.show();
    EXPECT_EQ(panel.ui.webView->geometry(), QRect(0, 0, 1051, 496));
    EXPECT_EQ(panel.ui.address_label->geometry(), QRect(14, 509, 1021, 46));
    panel.resize(base);
    EXPECT_EQ(panel.ui.webView->geometry(), QRect(0, 0, 701, 331));
}

// The real page on the offline service: positions wait for the page, then the
// marker follows them, the place name comes with the 11th, and a recording
// without positions shows the error picture until they return.
TEST(MapPanelPage, FollowsPositionsOfflineWithAddressAndErrorPicture) {
    map_viewer::setGeocodeCounter(0);
    auto panel = offlinePanel("en");
    RelaySignals relayed(panel->relay());
    int failures = 0;
    QObject::connect(panel->networkManager(), &QNetworkAccessManager::finished,
                     [&](QNetworkReply* r) { failures += r->error() != QNetworkReply::NoError; });

    // The first relay pass shows the error picture; the first fix loads the page.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return panel->ui.networkErrorlabel->isVisible(); }, passWaitMs));
    panel->passDataFromGps(false, 37.274874f, 127.080403f);
    // Not loaded yet: this one is not relayed.
    panel->passDataFromGps(false, 37.28f, 127.08f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->isPageLoaded(); }, 20000));
    EXPECT_EQ(relayed.updates.size(), 0);
    EXPECT_FALSE(panel->ui.networkErrorlabel->isVisible());
    EXPECT_TRUE(panel->ui.webView->isVisible());

    // Eleven positions through the relay, at its pace.
    for (int n = 1; n <= 11; ++n) {
        panel->passDataFromGps(false, 37.2749f + n * 0.0005f, 127.0804f);
        ASSERT_TRUE(QTest::qWaitFor([&] { return relayed.updates.size() == n; }, passWaitMs)) << n;
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return panel->ui.address_label->text() == "Suwon-si, Gyeonggi-do, Republic of Korea";
        },
        passWaitMs))
        << panel->ui.address_label->text().toStdString();
    EXPECT_TRUE(panel->ui.address_label->isVisible());
    EXPECT_EQ(js(*panel, "pastPositions.length").toInt(), 11);
    EXPECT_NEAR(js(*panel, "marker.getLatLng().lat").toDouble(), 37.2749 + 11 * 0.0005, 1e-4);
    // A position off the earth never reaches the page, whose script would
    // run away with it.
    panel->passDataFromGps(false, 37.5f, 1e16f);
    EXPECT_TRUE(holdsFor([&] { return relayed.updates.size() == 11; },
                         2 * map_thread::passIntervalMs + 200))
        << relayed.updates.size();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return js(*panel, "map.velmorTilesLoaded").toBool(); }, 10000));

    // The reset empties the track and the address.
    panel->mapDataReset();
    EXPECT_EQ(js(*panel, "pastPositions.length").toInt(), 0);
    EXPECT_TRUE(panel->ui.address_label->text().isEmpty());

    // A recording without GPS: the speed panel sends 0,0.
    panel->passDataFromGps(false, 0, 0);
    EXPECT_TRUE(panel->ui.networkErrorlabel->isVisible());
    EXPECT_FALSE(panel->ui.address_label->isVisible());
    // Good replies of the page meanwhile do not lift the error picture.
    QNetworkReply* tile =
        panel->networkManager()->get(QNetworkRequest(QUrl("http://tiles.local/3/6/3.png")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tile->isFinished(); }, 10000));
    EXPECT_TRUE(panel->ui.networkErrorlabel->isVisible());
    // Positions return: the page loads again and the map comes back.
    panel->passDataFromGps(false, 35.1f, 129.04f);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return panel->isPageLoaded() && !panel->ui.networkErrorlabel->isVisible(); }, 20000));
    EXPECT_TRUE(panel->ui.webView->isVisible());
    EXPECT_EQ(failures, 0);
}

TEST(MapPanelPage, PagesPerLanguageAndErrorPicture) {
    EXPECT_EQ(map_viewer::pageFor("ko"), "qrc:///Quarnix/Resources/test.html");
    EXPECT_EQ(map_viewer::pageFor("en"), "qrc:///Quarnix/Resources/test_en.html");
    EXPECT_EQ(map_viewer::pageFor("ja"), "qrc:///Quarnix/Resources/test_ja.html");
    EXPECT_TRUE(map_viewer::pageFor("de").isEmpty());
    map_viewer japanese(nullptr, Qt::WindowFlags(), "ja");
    EXPECT_TRUE(japanese.ui.networkErrorlabel->styleSheet().contains("japanese/list_bg2_ja.jpg"));
    map_viewer korean(nullptr, Qt::WindowFlags(), "ko");
    EXPECT_TRUE(korean.ui.networkErrorlabel->styleSheet().contains(
        QString::fromUtf8("new이미지/list_bg2.jpg")));

    // Each page runs the map service in its own language. Its first view, in
    // the map tab of the smallest window, names the place under the marker,
    // whole and clear of the controls; its tiles name none of their own.
    for (const char* language : {"ko", "ja", "en"}) {
        auto panel = offlinePanel(language);
        panel->resize(379, 230);
        ASSERT_TRUE(loadPage(*panel)) << language;
        EXPECT_EQ(js(*panel, "VelmorMap.language").toString(), language);
        const char* expected = language[0] == 'k'   ? "대한민국 경기도 수원시"
                               : language[0] == 'j' ? "韓国 京畿道 水原市"
                                                    : "Suwon-si, Gyeonggi-do, Republic of Korea";
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return js(*panel, placeLabelScript).toString() == QString::fromUtf8(expected); },
            5000))
            << language << ": " << js(*panel, placeLabelScript).toString().toStdString();
        EXPECT_TRUE(js(*panel, "document.querySelector('.leaflet-tile').src")
                        .toString()
                        .endsWith("&hints=0"));
        EXPECT_EQ(js(*panel, "resetdata()").toString(), "reset");
        EXPECT_EQ(js(*panel, "pan(37.274874, 127.080403)").toString(), "pan");
        EXPECT_EQ(js(*panel, "find(37.274874, 127.080403)").toString(), "find");
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return js(*panel, "getaddress()").toString() == QString::fromUtf8(expected); },
            5000))
            << language;
        // Nothing near: the address is cleared.
        js(*panel, "find(0, -150)");
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return js(*panel, "getaddress()").toString().isEmpty(); }, 5000));
        // Offline, every tile is drawn here: the credits name the data they
        // are drawn from, not an online source.
        EXPECT_EQ(js(*panel, "document.querySelector('.leaflet-control-attribution').textContent")
                      .toString()
                      .toStdString(),
                  "Leaflet | Natural Earth, GeoNames");
    }

    // A language without a page: nothing loads, positions are never relayed.
    map_viewer german(nullptr, Qt::WindowFlags(), "de");
    german.webPageStart();
    EXPECT_TRUE(holdsFor([&] { return !german.isPageLoaded(); }, 300));
}
