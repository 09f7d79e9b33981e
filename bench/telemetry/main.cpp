// Times the telemetry reader and the G-sensor graph:
// - the telemetry of a 2 GiB MP4 recording (a sparse file with two minutes of
//   boxes at its end), against a 20 MiB one: only the tail is read;
// - an hour of ".korv" lines (108,000 G-sensor, 3,600 GPS);
// both read directly and through the reader thread up to its completion
// signal; and
// - one paint of the G-sensor graph holding those 108,000 samples, at the
//   base size and at the sizes the window's layouts give it.
//
//   bench_telemetry [runs]
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise. The
// files are read from the page cache after the first run.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "TelemetryTrack.h"
#include "telemetry/gsensor_view.h"
#include "telemetry/parsingThread.h"

namespace {

// Stands in for the main window: the signals the reader and the panel follow.
class Window : public QWidget {
    Q_OBJECT
signals:
    void selectFile(QString path);
    void updateTimeinfo(long current, long total);
    void sendCurFrameIndx(int frame);
};

struct Figures {
    double median = 0;
    double max = 0;
};

Figures timeRuns(int runs, const std::function<void()>& run) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

void print(const char* what, const Figures& f, double goal) {
    std::printf("%-58s median %8.3f ms  max %8.3f ms  (goal <= %g ms)\n", what, f.median, f.max,
                goal);
}

// A sparse recording of `size` bytes whose last bytes are the boxes of `track`.
bool makeMp4(const QString& path, qint64 size, const fixture::TelemetryTrack& track) {
    const QString boxes = path + ".boxes";
    if (!fixture::appendMp4Telemetry(boxes.toStdString(), track)) return false;
    QFile b(boxes);
    if (!b.open(QIODevice::ReadOnly)) return false;
    const QByteArray tail = b.readAll();
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || !f.resize(size - tail.size()) || !f.seek(f.size()))
        return false;
    return f.write(tail) == tail.size();
}

// Reads through the reader thread: from the request to the completion signal.
Figures timeThreadRuns(int runs, Window& window, parsingThread& reader, const QString& path) {
    return timeRuns(runs, [&] {
        bool done = false;
        // Queued to this thread, as the panels get it.
        const auto c = QObject::connect(&reader, &parsingThread::parsingGSENSDatacomplete, &window,
                                        [&] { done = true; });
        emit window.selectFile(path);
        while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QObject::disconnect(c);
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 50;

    QTemporaryDir dir;
    const fixture::TelemetryTrack hour = fixture::demoDrive(3600, 1800);
    const fixture::TelemetryTrack twoMinutes = fixture::trackSlice(hour, 1700, 120);
    const QString large = dir.path() + "/large_ch0.mp4";
    const QString small = dir.path() + "/small_ch0.mp4";
    const QString korv = dir.path() + "/hour_ch0.korv";
    if (!makeMp4(large, 2LL << 30, twoMinutes) || !makeMp4(small, 20LL << 20, twoMinutes) ||
        !fixture::writeKorv(korv.toStdString(), hour)) {
        std::fprintf(stderr, "cannot write the files under %s\n", qPrintable(dir.path()));
        return 1;
    }
    for (const QString& path : {large, small, korv}) {
        const telemetry::TelemetryData d = parsingThread::readSource(path);
        std::printf("%s: %zu G-sensor samples, %zu GPS samples\n",
                    qPrintable(path.section('/', -1)), d.x.size(), d.gps.size());
    }

    print("MP4 telemetry, 2 GiB recording",
          timeRuns(runs, [&] { parsingThread::readSource(large); }), 20);
    print("MP4 telemetry, 20 MiB recording",
          timeRuns(runs, [&] { parsingThread::readSource(small); }), 20);
    print(".korv, one hour", timeRuns(runs, [&] { parsingThread::readSource(korv); }), 100);

    Window window;
    parsingThread reader(&window);
    print("MP4 telemetry, 2 GiB recording, through the reader thread",
          timeThreadRuns(runs, window, reader, large), 20);
    print(".korv, one hour, through the reader thread", timeThreadRuns(runs, window, reader, korv),
          100);

    // The graph of the hour just read.
    gsensor_view graph(&window, &reader);
    graph.parsingDatacomplete();
    window.resize(1000, 200);
    window.show();
    const struct {
        const char* name;
        QSize size;
    } sizes[] = {{"G-sensor paint, 108,000 samples, base size 349x119", {349, 119}},
                 {"G-sensor paint, 108,000 samples, 1024x576 window (497x75)", {497, 75}},
                 {"G-sensor paint, 108,000 samples, 1920x1080 window (931x141)", {931, 141}}};
    for (const auto& s : sizes) {
        graph.setGeometry(QRect(QPoint(0, 0), s.size));
        graph.show();
        app.processEvents();
        long position = 0;
        print(s.name,
              timeRuns(runs * 4,
                       [&] {
                           position = (position + 61000) % 3600000;
                           emit window.updateTimeinfo(position, 3600000);
                           graph.repaint();
                       }),
              2);
        // A new recording's data or a new size: the curves are drawn again.
        int step = 0;
        const QString redraw = QString("  the same, curves drawn anew (new data or size)");
        print(qPrintable(redraw),
              timeRuns(runs,
                       [&] {
                           graph.resize(s.size + QSize(++step % 2, 0));
                           emit window.updateTimeinfo(1800000, 3600000);
                           graph.repaint();
                       }),
              2);
    }
    double load[1] = {-1};
    getloadavg(load, 1);
    std::printf("load %.1f\n", load[0]);
    return 0;
}

#include "main.moc"
