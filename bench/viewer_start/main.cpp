// Double click to both pictures through the viewer, under an X server: from
// the double click on a recording in the list to the first picture of both
// channels on the screen (read back from the frame index painted into the
// recordings), in a viewer process of its own each round, so that the first
// double click after the viewer's start is timed as well as a second one.
// Apart from it, the display copies' own time (from the viewer's request to
// the copy thread's completion, inside the same double click), and one engine
// alone on the same front recording and area, from its start to its first
// picture. Goal: double click to both pictures <= the copies' own time +
// 1.2 x one engine alone, the first time included.
//
//   bench_viewer_start [--rounds R] [--only short|minute]
//
// Two recording pairs, camera-like (1920x1080 H.264 front at 10 Mbit/s with
// grain, 1280x720 rear at 5 Mbit/s, AAC sound): a short one (5 s) and a
// one-minute one. Everything is written under the benchmark's own temporary
// folder. Rounds (5) interleave the viewer and the engine alone, the side
// that goes first alternating. The last line is the goal's figure for the
// one-minute pair.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cstdio>
#include <thread>

#include "BenchSupport.h"
#include "FixtureWriter.h"
#include "shell/Velmor_MediaPlayer.h"
#include "telemetry/MapWarmUp.h"

namespace {

using bench::Area;
using bench::Clock;
using bench::Figures;

constexpr int rearOffset = 8000;
constexpr int pictureTimeoutMs = 20000;

Area globalArea(QWidget* widget) {
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    return {at.x(), at.y(), widget->width(), widget->height()};
}

// The viewer of one round, in this process: shows its window, opens the
// recording folder, says "ready" with its front area, waits for "go", then
// double-clicks the first recording `times` times (stopping in between) and
// says for each how long it took to both pictures and how long the copies
// took within it.
int viewerChild(QApplication& app, const QString& folder, int frames, int times) {
    auto* w = new Velmor_MediaPlayer(nullptr, Qt::WindowFlags(), 2);
    w->driveProbe = [](const QString&) { return platform::DriveInfo{}; };
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->move(0, 0);
    w->resize(1280, 720);
    w->show();
    if (!QTest::qWaitForWindowExposed(w)) return 1;
    // Settled, as a user finds it: what the window readies after its start
    // (the map) is ready.
    QElapsedTimer settling;
    settling.start();
    while (settling.elapsed() < 5000 && !(w->mapWarmUp && w->mapWarmUp->isDone()))
        app.processEvents(QEventLoop::AllEvents, 20);
    w->openRecordingFolder(folder);
    app.processEvents();
    QTableWidget* table = w->ui.allRec_tableWidget;
    if (w->categoryPaths[0].isEmpty()) return 1;
    const Area front = globalArea(w->ui.main_widget), rear = globalArea(w->ui.sub_widget);

    // The copies' own time: from the request the double click makes to the
    // copy thread's completion.
    std::atomic<qint64> copyStart{0}, copyEnd{0};
    const auto nowNs = [] {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
            .count();
    };
    QObject::connect(
        w, &Velmor_MediaPlayer::makeDispFile, w, [&] { copyStart = nowNs(); },
        Qt::DirectConnection);
    QObject::connect(
        w->dispFileThread, &FileHandleThread::makeDispFileComplete, w->dispFileThread,
        [&] { copyEnd = nowNs(); }, Qt::DirectConnection);

    std::printf("ready %d %d %d %d\n", front.x, front.y, front.width, front.height);
    std::fflush(stdout);
    char line[16];
    if (!std::fgets(line, sizeof line, stdin)) return 1;

    for (int k = 0; k < times; ++k) {
        if (k > 0) {
            w->stop();
            QTest::qWait(500);
        }
        // The screen is read in a thread of its own while the window's
        // events run here, in a loop that sleeps between them until the watch
        // ends it.
        QEventLoop waiting;
        std::atomic<qint64> bothAt{0};
        std::thread watch([&] {
            bench::ScreenReader screen;
            const auto end = Clock::now() + std::chrono::milliseconds(pictureTimeoutMs);
            while (Clock::now() < end) {
                const int f = screen.indexIn(front);
                if (f >= 0 && f < frames) {
                    const int r = screen.indexIn(rear);
                    if (r >= rearOffset && r < rearOffset + frames) {
                        bothAt = nowNs();
                        break;
                    }
                }
                bench::ScreenReader::betweenReads();
            }
            QMetaObject::invokeMethod(&waiting, "quit", Qt::QueuedConnection);
        });
        copyStart = copyEnd = 0;
        const QPoint at = table->visualItemRect(table->item(0, 0)).center();
        const qint64 t0 = nowNs();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        waiting.exec();
        watch.join();
        const double totalMs = bothAt ? (bothAt - t0) / 1e6 : -1;
        const double copiesMs = copyStart && copyEnd ? (copyEnd - copyStart) / 1e6 : -1;
        std::printf("shown %.1f %.1f\n", totalMs, copiesMs);
        std::fflush(stdout);
        if (!QTest::qWaitFor([&] { return w->playerState == FFMPEG_PLAYING_STATE; }, 5000))
            std::fprintf(stderr, "the viewer does not play\n");
    }
    w->stop();
    delete w;
    return 0;
}

struct Pair {
    QString name;       // "short", "minute"
    QString recording;  // the folder the viewer opens
    QString alone;      // the front recording as the engine alone plays it
    int frames = 0;
};

bool writePair(const QString& root, Pair& pair, int seconds) {
    pair.frames = seconds * 30;
    pair.recording = root + "/" + pair.name + "/recording";
    QDir().mkpath(pair.recording);
    QDir().mkpath(root + "/" + pair.name + "/alone");
    const QString front = pair.recording + "/2015_03_02_10_11_12_ch0.mp4";
    const QString rear = pair.recording + "/2015_03_02_10_11_12_ch1.mp4";
    for (bool isRear : {false, true}) {
        fixture::RecordingOptions o;
        o.path = (isRear ? rear : front).toStdString();
        o.codec = fixture::VideoCodec::H264;
        o.width = isRear ? 1280 : 1920;
        o.height = isRear ? 720 : 1080;
        o.frames = pair.frames;
        o.gop = 30;
        o.bFrames = 2;
        o.noise = 12;
        o.bitRate = isRear ? 5000000 : 10000000;
        o.firstIndex = isRear ? rearOffset : 0;
        o.audio = fixture::AudioCodec::Aac;
        std::string error;
        if (!fixture::writeRecording(o, &error)) {
            std::fprintf(stderr, "cannot write %s: %s\n", o.path.c_str(), error.c_str());
            return false;
        }
    }
    // The engine finds its channel by the copy's name.
    pair.alone = root + "/" + pair.name + "/alone/disp0.mp4";
    return QFile::copy(front, pair.alone);
}

QByteArray waitForLine(QProcess& child, const char* start) {
    while (true) {
        while (!child.canReadLine())
            if (!child.waitForReadyRead(60000)) return {};
        const QByteArray line = child.readLine();
        if (line.startsWith(start)) return line;
    }
}

struct ViewerRound {
    double firstMs = -1, firstCopiesMs = -1, againMs = -1, againCopiesMs = -1;
    Area front;
};

ViewerRound viewerRound(const Pair& pair) {
    ViewerRound round;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {"--child", pair.recording, QString::number(pair.frames)});
    const QByteArray ready = child.waitForStarted(10000) ? waitForLine(child, "ready") : "";
    if (ready.isEmpty()) {
        std::fprintf(stderr, "the viewer did not start\n");
        return round;
    }
    const QList<QByteArray> words = ready.simplified().split(' ');
    if (words.size() == 5)
        round.front = {words[1].toInt(), words[2].toInt(), words[3].toInt(), words[4].toInt()};
    child.write("go\n");
    child.waitForBytesWritten(1000);
    for (int k = 0; k < 2; ++k) {
        const QList<QByteArray> shown = waitForLine(child, "shown").simplified().split(' ');
        if (shown.size() != 3) break;
        (k == 0 ? round.firstMs : round.againMs) = shown[1].toDouble();
        (k == 0 ? round.firstCopiesMs : round.againCopiesMs) = shown[2].toDouble();
    }
    child.closeWriteChannel();
    if (!child.waitForFinished(30000)) child.kill();
    return round;
}

// One engine alone on the front recording over the same area, started as a
// player is started: from its start to its first picture on the screen.
double engineAlone(const Pair& pair, const Area& area, bench::ScreenReader& screen) {
    screen.waitIndex(
        area, [](int i) { return i < 0; }, 5000);
    const std::string engine =
        (QCoreApplication::applicationDirPath() + "/KV_MediaPlayer").toStdString();
    const auto t0 = Clock::now();
    const pid_t pid = bench::spawn(bench::engineArgs(engine, pair.alone.toStdString(), area), {});
    const auto t1 = screen.waitIndex(
        area, [&](int i) { return i >= 0 && i < pair.frames; }, pictureTimeoutMs);
    if (t1 == Clock::time_point()) {
        const int seen = screen.indexIn(area);
        const bool running = waitpid(pid, nullptr, WNOHANG) == 0;
        std::fprintf(stderr, "the engine alone showed no picture of %s (reads %d there; %s)\n",
                     pair.name.toLocal8Bit().constData(), seen,
                     running ? "still running" : "ended");
    }
    bench::stop(pid);
    return t1 == Clock::time_point() ? -1 : bench::msBetween(t0, t1);
}

std::string measure(const Pair& pair, int rounds) {
    bench::ScreenReader screen;
    Figures first, again, firstCopies, againCopies, alone, firstRatio, againRatio;
    const double loadBefore = bench::loadAverage();
    Area area{0, 0, 0, 0};
    for (int r = 0; r < rounds; ++r) {
        ViewerRound v;
        double e = -1;
        // The first round's viewer gives the area; later rounds alternate
        // which side goes first.
        const bool viewerFirst = r % 2 == 0 || area.width == 0;
        if (viewerFirst) {
            v = viewerRound(pair);
            area = v.front;
            e = engineAlone(pair, area, screen);
        } else {
            e = engineAlone(pair, area, screen);
            v = viewerRound(pair);
        }
        if (v.firstMs > 0) first.add(v.firstMs);
        if (v.againMs > 0) again.add(v.againMs);
        if (v.firstCopiesMs >= 0) firstCopies.add(v.firstCopiesMs);
        if (v.againCopiesMs >= 0) againCopies.add(v.againCopiesMs);
        if (e > 0) alone.add(e);
        if (e > 0 && v.firstMs > 0) firstRatio.add((v.firstMs - v.firstCopiesMs) / e);
        if (e > 0 && v.againMs > 0) againRatio.add((v.againMs - v.againCopiesMs) / e);
        std::printf(
            "  %s round %d (%s first): viewer first %.0f ms (copies %.0f), again %.0f ms "
            "(copies %.0f); one engine alone %.0f ms; load %.1f\n",
            qPrintable(pair.name), r + 1, viewerFirst ? "viewer" : "engine", v.firstMs,
            v.firstCopiesMs, v.againMs, v.againCopiesMs, e, bench::loadAverage());
        std::fflush(stdout);
    }
    const double loadAfter = bench::loadAverage();
    char summary[1024];
    std::snprintf(
        summary, sizeof summary,
        "double click -> both pictures, %s pair (%d s of 1080p + 720p H.264; %d rounds, load "
        "%.1f-%.1f): first time %s ms (copies %s ms), again %s ms (copies %s ms); one engine "
        "alone %s ms; (viewer - copies) / engine alone: first %s, again %s (goal <= 1.2)\n",
        qPrintable(pair.name), pair.frames / 30, rounds, std::min(loadBefore, loadAfter),
        std::max(loadBefore, loadAfter), first.text().c_str(), firstCopies.text().c_str(),
        again.text().c_str(), againCopies.text().c_str(), alone.text().c_str(),
        firstRatio.text(2).c_str(), againRatio.text(2).c_str());
    return summary;
}

}  // namespace

int main(int argc, char** argv) {
    if (qgetenv("DISPLAY").isEmpty()) {
        std::puts("bench_viewer_start needs an X server (run it under xvfb-run)");
        return 1;
    }
    qputenv("SDL_AUDIODRIVER", "dummy");
    if (argc == 4 && std::string(argv[1]) == "--child") {
        QApplication app(argc, argv);
        return viewerChild(app, QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), 2);
    }
    // Home, runtime folder (the instance lock) and recordings are the
    // benchmark's own; the viewers it starts inherit them.
    QTemporaryDir work;
    if (!work.isValid()) return 1;
    const QString home = work.path() + "/home";
    QDir().mkpath(home);
    // A runtime folder is the user's alone.
    QFile::setPermissions(home,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.toLocal8Bit());
    QCoreApplication app(argc, argv);
    if (!fixture::h264Available()) {
        std::puts("no H.264 encoder");
        return 1;
    }
    int rounds = 5;
    QString only;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--rounds") rounds = std::max(1, args[i + 1].toInt());
        if (args[i] == "--only") only = args[i + 1];
    }
    std::printf("working in %s\n", qPrintable(work.path()));
    std::vector<std::pair<Pair, int>> pairs;
    if (only.isEmpty() || only == "short") pairs.push_back({Pair{"short", {}, {}, 0}, 5});
    if (only.isEmpty() || only == "minute") pairs.push_back({Pair{"minute", {}, {}, 0}, 60});
    for (auto& [pair, seconds] : pairs) {
        std::printf("writing the %s pair (%d s)...\n", qPrintable(pair.name), seconds);
        std::fflush(stdout);
        if (!writePair(work.path(), pair, seconds)) return 1;
    }
    std::vector<std::string> summaries;
    for (auto& [pair, seconds] : pairs) summaries.push_back(measure(pair, rounds));
    for (const std::string& line : summaries) std::printf("%s", line.c_str());
    return 0;
}
