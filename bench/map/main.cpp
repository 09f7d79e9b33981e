// Times the map service offline:
//   - loading the offline data (place table, land and borders), once per process;
//   - one reverse-geocoding lookup (median over random positions on land and
//     over positions in Korea);
//   - one locally drawn tile (median over the tiles of the map tab's view at
//     several zooms);
//   - the map tab's page loaded with its tiles drawn, without a network: the
//     first time in the process (the data still loading) and again; and the
//     whole panel as the map tab creates it, from creation to tiles drawn;
//   - with "startup BINARY...": the time from starting each viewer binary to
//     its window on the X server (median of runs), to compare two builds;
//   - with "firstopen": the map tab's first opening in a fresh viewer (one
//     process per run), from the tab's click with a recording loaded to the
//     map's tiles drawn, offline, and the viewer's own start-up beside it:
//     after the warm-up the window starts a second after it shows, with what
//     that warm-up costs (its time, processor time and the resident memory it
//     keeps), and, in runs of its own, chosen as the window shows, before the
//     warm-up.
//
//   bench_map [runs]
//   bench_map firstopen [runs]               its last line is the goal's figure
//   bench_map shot FILE [language] [zoom]   a picture of the page offline
//   bench_map startup VIEWER [VIEWER2] [runs]
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "map/LocalTileRenderer.h"
#include "map/MapData.h"
#include "map/MapNetworkManager.h"
#include "shell/Velmor_MediaPlayer.h"
#include "telemetry/MapWarmUp.h"
#include "telemetry/map_viewer.h"

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

bool waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    return true;
}

// Loads the English map page offline in a view of the map tab's size and
// returns the milliseconds until its tiles are drawn, or -1.
double pageLoad(const QString& shot = QString(), const QString& language = QStringLiteral("en"),
                int zoom = 15) {
    QWebView view;
    view.resize(701, 331);
    auto* network = new MapNetworkManager(&view);
    network->setTileSource(QString());
    view.page()->setNetworkAccessManager(network);
    view.show();
    bool loaded = false;
    QObject::connect(&view, &QWebView::loadFinished, [&](bool) { loaded = true; });
    QElapsedTimer t;
    t.start();
    view.load(QUrl(map_viewer::pageFor(language)));
    const bool drawn = waitFor(
        [&] {
            return loaded &&
                   view.page()
                       ->mainFrame()
                       ->evaluateJavaScript(QStringLiteral("map && map.velmorTilesLoaded"))
                       .toBool();
        },
        20000);
    const double took = drawn ? t.nsecsElapsed() / 1e6 : -1;
    if (!shot.isEmpty()) {
        view.page()->mainFrame()->evaluateJavaScript(
            QStringLiteral("map.setZoom(%1, {animate: false}); map.velmorTilesLoaded = false;")
                .arg(zoom));
        waitFor([&] { return false; }, 300);
        waitFor(
            [&] {
                return view.page()
                    ->mainFrame()
                    ->evaluateJavaScript(QStringLiteral("map.velmorTilesLoaded"))
                    .toBool();
            },
            10000);
        waitFor([&] { return false; }, 300);
        view.grab().save(shot);
    }
    return took;
}

// The map tab's panel as the main window creates it, with the first fix
// right away: milliseconds until its page shows the tiles, or -1.
double panelOpened() {
    QElapsedTimer t;
    t.start();
    map_viewer panel(nullptr, Qt::WindowFlags(), QStringLiteral("en"));
    panel.networkManager()->setTileSource(QString());
    panel.show();
    panel.passDataFromGps(false, 37.274874f, 127.080403f);
    const bool drawn = waitFor(
        [&] {
            return panel.isPageLoaded() && !panel.ui.networkErrorlabel->isVisible() &&
                   panel.ui.webView->page()
                       ->mainFrame()
                       ->evaluateJavaScript(QStringLiteral("map && map.velmorTilesLoaded"))
                       .toBool();
        },
        20000);
    return drawn ? t.nsecsElapsed() / 1e6 : -1;
}

// Resident memory of this process in MB.
double residentMB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return -1;
}

double cpuMsSelf() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// A fresh viewer, as a child process: the main window shown at 1920x1080, then
// (a user choosing a recording) the map tab chosen while a recording plays,
// and its first position at once. Warm: the tab is chosen once the warm-up the
// window starts a second after it shows (the map data and a hidden page, which
// the tab's first opening relies on) is done; the warm-up's cost is measured:
// its wall time, its processor time, and the resident memory it adds and
// keeps. Cold: the tab is chosen at once, before the warm-up has begun.
// Prints the start-up (the window's construction and show, and the longest the
// GUI thread was busy at a time until the tab was chosen) and the milliseconds
// from the tab's click to the map's tiles drawn.
int firstOpenChild(QApplication& app, bool cold) {
    QElapsedTimer t;
    t.start();
    auto* window = new Velmor_MediaPlayer(nullptr, Qt::WindowFlags(), 2);
    window->driveProbe = [](const QString&) { return platform::DriveInfo{}; };
    // The large window: the most tiles to draw.
    window->resize(1920, 1080);
    window->show();
    app.processEvents();
    const double shownMs = t.nsecsElapsed() / 1e6;
    const double shownMB = residentMB(), shownCpuMs = cpuMsSelf();
    // The GUI thread's longest stretch without handling events until the
    // warm-up is done: what a user would feel as a stall.
    double longestMs = 0, warmUpMs = -1, warmUpCpuMs = -1, warmUpMB = -1;
    if (!cold) {
        while (t.elapsed() < shownMs + 15000 &&
               !(window->mapWarmUp && window->mapWarmUp->isDone())) {
            QElapsedTimer one;
            one.start();
            app.processEvents(QEventLoop::AllEvents, 1);
            longestMs = std::max(longestMs, one.nsecsElapsed() / 1e6);
            QThread::msleep(1);
        }
        // What the warm-up keeps once its page is gone.
        app.processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        warmUpMs = t.nsecsElapsed() / 1e6 - shownMs;
        warmUpCpuMs = cpuMsSelf() - shownCpuMs;
        warmUpMB = residentMB() - shownMB;
    }

    window->playerState = FFMPEG_PAUSED_STATE;
    window->ui.maplist_Button->setEnabled(true);
    QElapsedTimer open;
    open.start();
    window->ui.maplist_Button->click();
    map_viewer* panel = window->mapView;
    if (!panel) return 1;
    panel->networkManager()->setTileSource(QString());
    panel->passDataFromGps(false, 37.274874f, 127.080403f);
    const bool drawn = waitFor(
        [&] {
            return panel->isPageLoaded() && !panel->ui.networkErrorlabel->isVisible() &&
                   panel->ui.webView->page()
                       ->mainFrame()
                       ->evaluateJavaScript(QStringLiteral("map && map.velmorTilesLoaded"))
                       .toBool();
        },
        20000);
    std::printf("shown %.1f longest %.1f open %.1f warmup %.1f cpu %.1f mb %.1f\n", shownMs,
                longestMs, drawn ? open.nsecsElapsed() / 1e6 : -1.0, warmUpMs, warmUpCpuMs,
                warmUpMB);
    std::fflush(stdout);
    delete window;
    return 0;
}

int firstOpen(int runs) {
    std::vector<double> shown, longest, opened, coldOpened, warmUpMs, warmUpCpu, warmUpMB;
    double load[1] = {0};
    getloadavg(load, 1);
    const double loadBefore = load[0];
    for (int r = 0; r < runs; ++r) {
        // Warm and cold in turn, the one that goes first alternating.
        for (int side = 0; side < 2; ++side) {
            const bool cold = (side == 0) == (r % 2 == 1);
            QTemporaryDir home;
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("HOME"), home.path());
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
            env.insert(QStringLiteral("VELMOR_MAP_TILES"), QString());
            p.setProcessEnvironment(env);
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p.start(QCoreApplication::applicationFilePath(),
                    {cold ? QStringLiteral("firstopen-child-cold")
                          : QStringLiteral("firstopen-child")});
            p.waitForFinished(60000);
            double a = -1, b = -1, c = -1, d = -1, e = -1, f = -1;
            const QByteArray out = p.readAllStandardOutput();
            if (std::sscanf(out.constData(),
                            "shown %lf longest %lf open %lf warmup %lf cpu %lf mb %lf", &a, &b, &c,
                            &d, &e, &f) != 6 ||
                c < 0) {
                std::printf("  run %d %s failed: %s\n", r + 1, cold ? "cold" : "warm",
                            out.constData());
                continue;
            }
            if (cold) {
                std::printf("  run %d cold: map tab chosen as the window shows %.0f ms\n", r + 1,
                            c);
                coldOpened.push_back(c);
            } else {
                std::printf(
                    "  run %d warm: window shown %.0f ms, warm-up done %.0f ms later (CPU %.0f "
                    "ms, +%.0f MB resident), longest GUI stall %.0f ms, map tab %.0f ms\n",
                    r + 1, a, d, e, f, b, c);
                shown.push_back(a);
                longest.push_back(b);
                opened.push_back(c);
                warmUpMs.push_back(d);
                warmUpCpu.push_back(e);
                warmUpMB.push_back(f);
            }
            std::fflush(stdout);
        }
    }
    getloadavg(load, 1);
    auto spread = [](const std::vector<double>& v, const char* unit = "ms") {
        return QString::asprintf("%.0f %s [%.0f-%.0f]", median(v), unit,
                                 v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()),
                                 v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()));
    };
    std::printf(
        "start-up: window built and shown %s; longest GUI-thread stall until the warm-up is "
        "done %s\n",
        qPrintable(spread(shown)), qPrintable(spread(longest)));
    std::printf(
        "map tab, first open in a fresh viewer, offline, click to tiles drawn (%zu runs, "
        "load %.1f-%.1f): %s (goal <= 300 ms), after the start-up warm-up it relies on "
        "(done %s after the window shows, CPU %s, resident memory +%s kept); chosen before "
        "the warm-up: %s\n",
        opened.size(), std::min(loadBefore, load[0]), std::max(loadBefore, load[0]),
        qPrintable(spread(opened)), qPrintable(spread(warmUpMs)), qPrintable(spread(warmUpCpu)),
        qPrintable(spread(warmUpMB, "MB")), qPrintable(spread(coldOpened)));
    return opened.size() == size_t(runs) && coldOpened.size() == size_t(runs) ? 0 : 1;
}

int startup(const QStringList& viewers, int runs) {
    for (const QString& viewer : viewers) {
        std::vector<double> times;
        for (int r = 0; r < runs; ++r) {
            QTemporaryDir home;
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("HOME"), home.path());
            p.setProcessEnvironment(env);
            QElapsedTimer t;
            t.start();
            p.start(viewer, QStringList());
            const bool shown = waitFor(
                [&] {
                    QProcess search;
                    search.start(QStringLiteral("xdotool"),
                                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                  QStringLiteral("--pid"), QString::number(p.processId())});
                    search.waitForFinished(2000);
                    return !search.readAllStandardOutput().trimmed().isEmpty();
                },
                20000);
            if (shown) times.push_back(t.nsecsElapsed() / 1e6);
            p.kill();
            p.waitForFinished(5000);
        }
        std::printf("start-up to window shown: median %.0f ms, min %.0f ms (%zu runs)  %s\n",
                    median(times),
                    times.empty() ? 0.0 : *std::min_element(times.begin(), times.end()),
                    times.size(), qPrintable(viewer));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (!args.isEmpty() && args.first() == QLatin1String("firstopen-child"))
        return firstOpenChild(app, false);
    if (!args.isEmpty() && args.first() == QLatin1String("firstopen-child-cold"))
        return firstOpenChild(app, true);
    if (!args.isEmpty() && args.first() == QLatin1String("firstopen"))
        return firstOpen(args.size() > 1 ? std::max(1, args[1].toInt()) : 7);
    if (!args.isEmpty() && args.first() == QLatin1String("startup")) {
        args.removeFirst();
        int runs = 15;
        if (!args.isEmpty() && args.last().toInt() > 0) runs = args.takeLast().toInt();
        return startup(args, runs);
    }
    if (args.size() >= 2 && args.first() == QLatin1String("shot")) {
        // bench_map shot FILE [language] [zoom]: a picture of the page offline.
        pageLoad(args[1], args.value(2, QStringLiteral("en")),
                 args.value(3, QStringLiteral("15")).toInt());
        return 0;
    }
    const int runs = args.isEmpty() ? 200 : std::max(10, args.first().toInt());

    // The first page load of the process: the data load in a worker thread.
    const double firstPage = pageLoad();

    QElapsedTimer t;
    t.start();
    const MapData::Ptr data = MapData::loadFromResources();
    const double loadMs = t.nsecsElapsed() / 1e6;
    std::printf("offline data load (worker thread): %.1f ms, %d places\n", loadMs,
                data->places.size());

    // Reverse geocoding.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> lat(-55, 70), lon(-180, 180), krLat(34.5, 38.3),
        krLon(126.2, 129.5);
    for (int set = 0; set < 2; ++set) {
        std::vector<double> us;
        int found = 0;
        for (int i = 0; i < 20000; ++i) {
            const double a = set ? krLat(rng) : lat(rng), b = set ? krLon(rng) : lon(rng);
            QElapsedTimer q;
            q.start();
            found += data->places.nearest(a, b, MapNetworkManager::placeRadiusKm) >= 0;
            us.push_back(q.nsecsElapsed() / 1e3);
        }
        std::printf("reverse geocoding, %s: median %.2f us, 99%% %.2f us (%d of 20000 found)\n",
                    set ? "positions in Korea" : "random positions", median(us),
                    percentile(us, 0.99), found);
    }

    // Locally drawn tiles: the map tab's view (about 4 x 3 tiles) around the
    // default centre at zooms 15 down to 3.
    std::vector<double> ms;
    std::vector<double> byZoom[20];
    const double centreLat = 37.274874, centreLon = 127.080403;
    for (int round = 0; round < std::max(1, runs / 100); ++round)
        for (int z = 3; z <= 15; ++z) {
            const double n = double(1 << z);
            const double s = std::sin(centreLat * M_PI / 180.0);
            const int cx = int((centreLon + 180.0) / 360.0 * n);
            const int cy = int((0.5 - std::log((1 + s) / (1 - s)) / (4 * M_PI)) * n);
            for (int dx = -2; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    QElapsedTimer r;
                    r.start();
                    const QByteArray png = LocalTileRenderer::renderPng(
                        *data, z, cx + dx, cy + dy,
                        round % 2 ? QStringLiteral("ko") : QStringLiteral("en"));
                    const double took = r.nsecsElapsed() / 1e6;
                    ms.push_back(took);
                    byZoom[z].push_back(took);
                    if (png.isEmpty()) std::printf("empty tile!\n");
                }
        }
    std::printf("locally drawn tile (PNG): median %.1f ms, 90%% %.1f ms, max %.1f ms (%zu tiles)\n",
                median(ms), percentile(ms, 0.9), *std::max_element(ms.begin(), ms.end()),
                ms.size());
    for (int z = 3; z <= 15; z += 3)
        std::printf("    zoom %2d: median %.1f ms\n", z, median(byZoom[z]));

    std::printf("map page loaded with tiles drawn, offline: first %.0f ms (data loading), ",
                firstPage);
    std::vector<double> pages;
    for (int i = 0; i < 5; ++i) pages.push_back(pageLoad());
    std::printf("then median %.0f ms of 5\n", median(pages));
    std::vector<double> panels;
    for (int i = 0; i < 5; ++i) panels.push_back(panelOpened());
    std::printf("map tab's panel created, first fix, tiles drawn, offline: median %.0f ms of 5\n",
                median(panels));
    return 0;
}
