// Accident report figures, under an X server, on the demo card:
//  1. report button pressed while playing -> report window shown with both
//     pictures and the map drawn (goal <= 1.5 s, the wait for the rear
//     picture included);
//  2. printing one report to a PDF file (goal <= 2 s).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPrinter>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/WindowSearch.h"
#include "shell/Velmor_MediaPlayer.h"
#include "telemetry/gps_view.h"
#include "telemetry/report_viewer.h"

namespace {

constexpr int rounds = 10;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The page's pictures decoded and drawn (both, or the front one alone when
// the rear one came too late), and the map's tiles and marker in place.
// Tells how many pictures the page has.
int reportDrawn(report_viewer* view) {
    if (!view || !view->isVisible()) return 0;
    QWebFrame* frame = view->ui.webView->page()->mainFrame();
    const QVariant pictures = frame->evaluateJavaScript(
        "(function(){var n=0;var im=document.images;for(var i=0;i<im.length;i++)"
        "if(/_ch[01]\\.jpeg$/.test(im[i].src)){if(!im[i].complete||im[i].naturalWidth==0)"
        "return 0;n++;}return n;})()");
    const QVariant tiles = frame->evaluateJavaScript(
        "document.querySelectorAll('#map_canvas .leaflet-tile-loaded').length");
    const QVariant marker = frame->evaluateJavaScript(
        "document.querySelectorAll('#map_canvas .leaflet-marker-icon').length");
    return tiles.toInt() > 0 && marker.toInt() > 0 ? pictures.toInt() : 0;
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
    // The viewer's instance lock lies in the runtime folder: the benchmark's own.
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);

    const QString card = home.path() + "/card";
    QProcess demo;
    demo.start(QCoreApplication::applicationDirPath() + "/make_demo_card",
               {"--out", card, "--recordings", "2", "--seconds", "60"});
    if (!demo.waitForFinished(300000) || demo.exitCode() != 0) {
        std::fprintf(stderr, "cannot make the demo card\n");
        return 1;
    }

    auto* w = new Velmor_MediaPlayer(nullptr, Qt::WindowFlags(), 2);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->driveProbe = [](const QString&) { return platform::DriveInfo{}; };
    w->move(0, 0);
    w->resize(1024, 576);
    w->show();
    (void)QTest::qWaitForWindowExposed(w);
    w->openRecordingFolder(card + "/recording");

    QTableWidget* table = w->ui.allRec_tableWidget;
    const QPoint at = table->visualItemRect(table->item(0, 0)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    if (!QTest::qWaitFor([&] { return w->playerState == FFMPEG_PLAYING_STATE; }, 20000)) {
        std::fprintf(stderr, "the demo recording does not play\n");
        return 1;
    }

    // The first recording of the demo card carries telemetry: the report has
    // values and a map.
    if (!QTest::qWaitFor([&] { return w->gpsView->currentGpsText() != ",,"; }, 20000)) {
        std::fprintf(stderr, "the demo recording has no GPS data\n");
        return 1;
    }

    std::vector<double> shownMs, printMs;
    int withRear = 0;
    QTemporaryDir out;
    for (int round = 0; round < rounds; ++round) {
        // Each report starts from playback, a few seconds further on.
        if (w->playerState != FFMPEG_PLAYING_STATE) w->playPause();
        (void)QTest::qWaitFor([&] { return w->playerState == FFMPEG_PLAYING_STATE; }, 10000);
        QTest::qWait(1500);

        report_viewer* before = w->reportView;
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(w->ui.reportButton, Qt::LeftButton);
        int pictures = 0;
        const bool drawn = QTest::qWaitFor(
            [&] {
                pictures = w->reportView != before ? reportDrawn(w->reportView) : 0;
                return pictures > 0;
            },
            20000);
        const double ms = clock.nsecsElapsed() / 1e6;
        if (!drawn) {
            std::fprintf(stderr, "round %d: the report was not drawn within 20 s\n", round);
            return 1;
        }
        if (pictures == 2) ++withRear;
        shownMs.push_back(ms);

        QPrinter printer(QPrinter::HighResolution);
        report_viewer::setUpPrinter(printer);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out.path() + QString("/report%1.pdf").arg(round));
        clock.restart();
        w->reportView->printTo(printer);
        printMs.push_back(clock.nsecsElapsed() / 1e6);
        w->reportView->close();
    }

    std::printf(
        "report button -> window with pictures and map: median %.0f ms, max %.0f ms "
        "(goal <= 1500 ms)\n",
        median(shownMs), *std::max_element(shownMs.begin(), shownMs.end()));
    std::printf("reports with the rear picture: %d of %d\n", withRear, rounds);
    double load[1] = {-1};
    getloadavg(load, 1);
    std::printf(
        "print one report to PDF: median %.0f ms, max %.0f ms (goal <= 2000 ms); load %.1f\n",
        median(printMs), *std::max_element(printMs.begin(), printMs.end()), load[0]);
    delete w;
    return 0;
}
