// Two-channel playback figures, under an X server:
//  1. double click -> first frame of both channels on screen, a pair of
//     100 MB recordings on the local disk (goal < 1.0 s);
//  2. front vs rear frame on screen during steady 1x play and after seeks and
//     resumes, from the indices painted in the recordings (goal median 0,
//     max <= 1);
//  3. CPU seconds per second of 1x play over a whole camera-like recording
//     pair (1920x1080 H.264 front, 1280x720 rear, a key frame every 30
//     pictures, two B-frames between references, grain, about 10 Mbit/s), the
//     two engines started as the viewer starts them at its large window size
//     (both launched at once over owner windows at the video areas, each held
//     at its first picture by a "pause" stamped with its launch, both started
//     by one "pause" once both report that picture ready), against two mpv
//     (--vo=x11 --ao=null) playing the same files at the same window sizes,
//     started paused and unpaused once both have their file open, in rounds
//     in which the side that plays first alternates; beside it the pictures
//     each side showed (read from the screen every few milliseconds) and
//     dropped from the first picture on, as a user would miss them, and the
//     peak memory of each process (front + rear) and its resident memory 5 s
//     after the start; medians and spread (goals: CPU engines <= 0.75 x mpv,
//     memory <= 0.75 x mpv).
// Both sides draw through X shared memory: on a display numbered 10 or more
// (xvfb-run's) mpv would not, so the benchmark then runs on an X server of its
// own below 10; it says which path each side took.
// The recordings are written into a folder of the benchmark's own under the
// temporary folder, removed at the end (BENCH_DIR: written there once and
// kept). "bench_playback --cpu" measures only figure 3; BENCH_SECONDS sets its
// length (60), BENCH_ROUNDS its rounds (5). The last line is figure 3.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "EngineProtocol.h"
#include "FixtureWriter.h"
#include "FrameIndexCode.h"
#include "platform/WindowSearch.h"
#include "shell/Velmor_MediaPlayer.h"

namespace {

constexpr int rearOffset = 8000;
constexpr int frames = 5700;  // 190 s of 1280x720 key frames: about 100 MB each

struct Shown {
    int front = -1;
    int rear = -1;
};

// Both video areas from one grab of the screen, so the two are seen at the
// same moment.
Shown shown(Velmor_MediaPlayer& w) {
    const QRect m(w.ui.main_widget->mapToGlobal(QPoint(0, 0)), w.ui.main_widget->size());
    const QRect s(w.ui.sub_widget->mapToGlobal(QPoint(0, 0)), w.ui.sub_widget->size());
    const QRect all = m.united(s);
    const QImage image = QGuiApplication::primaryScreen()
                             ->grabWindow(0, all.x(), all.y(), all.width(), all.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    auto read = [&](const QRect& r) {
        return fixture::readFrameIndex(image.constBits(), image.width(), image.height(),
                                       int(image.bytesPerLine()), fixture::PixelOrder::BGRA32,
                                       {r.x() - all.x(), r.y() - all.y(), r.width(), r.height()});
    };
    return {read(m), read(s)};
}

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

bool waitFor(const std::function<bool()>& done, int ms) { return QTest::qWaitFor(done, ms); }

void makeRecording(const QString& path, int firstIndex) {
    if (QFileInfo(path).size() > 90 * 1024 * 1024) return;
    fixture::RecordingOptions o;
    o.path = path.toStdString();
    o.frames = frames;
    o.gop = 1;
    o.firstIndex = firstIndex;
    std::string error;
    if (!fixture::writeRecording(o, &error)) qFatal("%s", error.c_str());
}

// 3. CPU of 1x play over whole recordings: the two engines against two mpv.
void cpuPart(const QString& dataDir, const bench::SharedMemoryDisplay& display) {
    const int seconds = qEnvironmentVariableIsSet("BENCH_SECONDS")
                            ? qEnvironmentVariableIntValue("BENCH_SECONDS")
                            : 60;
    const int pictures = seconds * 30;
    // B-frames, as some cameras' encoders write them: pictures leave the
    // decoder in another order than their packets come.
    const QString folder = dataDir + "/camera-bframes-" + QString::number(seconds);
    QDir().mkpath(folder);
    const QString front = folder + "/disp0.mp4", rear = folder + "/disp1.mp4";
    struct Channel {
        QString path;
        int width, height, bitRate;
    };
    for (const Channel& c :
         {Channel{front, 1920, 1080, 10000000}, Channel{rear, 1280, 720, 5000000}}) {
        if (QFileInfo(c.path).size() > 0) continue;
        std::printf("writing %s (once)...\n", qPrintable(c.path));
        std::fflush(stdout);
        fixture::RecordingOptions o;
        o.path = c.path.toStdString();
        o.codec = fixture::VideoCodec::H264;
        o.width = c.width;
        o.height = c.height;
        o.frames = pictures;
        o.gop = 30;
        o.bFrames = 2;
        o.noise = 12;
        o.bitRate = c.bitRate;
        o.audio = fixture::AudioCodec::Aac;
        std::string error;
        if (!fixture::writeRecording(o, &error)) qFatal("%s", error.c_str());
    }
    // The video areas of the viewer's large window (1920x1080).
    const bench::Area mainArea{9, 118, 1189, 600}, subArea{1215, 118, 697, 468};
    const std::string engine =
        (QCoreApplication::applicationDirPath() + "/KV_MediaPlayer").toStdString();
    const std::string socketBase = dataDir.toStdString() + "/mpv-" + std::to_string(getpid());
    // The engines' owner windows, as the viewer's video areas are: native
    // windows at the areas, inside a window over the screen.
    QWidget owner(nullptr, Qt::FramelessWindowHint);
    owner.setGeometry(0, 0, 1920, 1080);
    QWidget frontOwner(&owner), rearOwner(&owner);
    frontOwner.setGeometry(mainArea.x, mainArea.y, mainArea.width, mainArea.height);
    rearOwner.setGeometry(subArea.x, subArea.y, subArea.width, subArea.height);
    owner.show();
    if (!QTest::qWaitForWindowExposed(&owner)) qFatal("the owner window does not show");
    const std::string frontWid = std::to_string(qint64(frontOwner.winId()));
    const std::string rearWid = std::to_string(qint64(rearOwner.winId()));
    QCoreApplication::processEvents();

    // One pair played to its end, started as the viewer starts it (both
    // engines launched at once over their owner windows, each held at its
    // first picture by a "pause" stamped with its launch once it listens,
    // both started by one "pause" once both report that picture ready; mpv:
    // started paused, unpaused once both have their file open): CPU seconds
    // per second of play, the wall time it took, each process's peak memory
    // and its resident memory a few seconds after the start, and the pictures
    // each area showed, from the first one on.
    struct Pair {
        double cpuPerS = -1, wallS = 0, frontMB = 0, rearMB = 0, frontNowMB = 0, rearNowMB = 0;
        size_t frontShown = 0, rearShown = 0;
        std::string frontMissing, rearMissing;
        double longestGapMs = 0;
        bool synced = false;
        std::string drawing;
    };
    bench::StateReports states;
    if (!states.bound())
        qFatal("port %u is taken: the engines' ready reports cannot be read",
               protocol::kStateReportPort);
    auto play = [&](bool engines) {
        bench::PictureCounter counter({mainArea, subArea});
        std::vector<std::string> frontArgs, rearArgs, env;
        const std::string frontSocket = socketBase + "-front", rearSocket = socketBase + "-rear";
        if (engines) {
            frontArgs = bench::engineArgs(engine, front.toStdString(), mainArea);
            rearArgs = bench::engineArgs(engine, rear.toStdString(), subArea);
            frontArgs.insert(frontArgs.end(), {"-wid", frontWid});
            rearArgs.insert(rearArgs.end(), {"-wid", rearWid});
            env = {"SDL_AUDIODRIVER=dummy"};
            states.drain();
        } else {
            unlink(frontSocket.c_str());
            unlink(rearSocket.c_str());
            frontArgs = bench::mpvArgs(front.toStdString(), mainArea, frontSocket);
            rearArgs = bench::mpvArgs(rear.toStdString(), subArea, rearSocket);
            for (auto* args : {&frontArgs, &rearArgs}) args->insert(args->begin() + 1, "--pause");
        }
        const auto start = bench::Clock::now();
        const uint32_t frontLaunched = bench::tickMs();
        const pid_t p1 = bench::spawn(frontArgs, env);
        const uint32_t rearLaunched = bench::tickMs();
        const pid_t p2 = bench::spawn(rearArgs, env);
        if (p1 <= 0 || p2 <= 0) qFatal("cannot start %s", frontArgs[0].c_str());
        // Both are watched together for their peak memory.
        bench::Ended frontEnd, rearEnd;
        std::thread watchRear([&] { rearEnd = bench::waitFor(p2); });
        std::thread watchFront([&] { frontEnd = bench::waitFor(p1); });
        Pair pair;
        bench::EngineCommands engineCommands;
        bench::MpvCommands mpvFront, mpvRear;
        if (engines) {
            const bool listening =
                bench::waitPortBound(protocol::kFrontCommandPort, p1, 20000) &&
                (engineCommands.hold(protocol::kFrontCommandPort, frontLaunched), true) &&
                bench::waitPortBound(protocol::kRearCommandPort, p2, 20000);
            if (listening) engineCommands.hold(protocol::kRearCommandPort, rearLaunched);
            pair.synced = listening &&
                          states.waitForAll(
                              {protocol::report::kMainReady, protocol::report::kSubReady}, 20000);
            // Started however the wait ended, as the viewer starts them.
            engineCommands.sendToBoth("pause");
        } else if (mpvFront.connectTo(frontSocket, 10000) && mpvRear.connectTo(rearSocket, 10000) &&
                   mpvFront.waitPlaying(20000) && mpvRear.waitPlaying(20000)) {
            for (bench::MpvCommands* m : {&mpvFront, &mpvRear})
                m->send("{\"command\":[\"set_property\",\"pause\",false]}");
            pair.synced = true;
        }
        std::this_thread::sleep_for(std::chrono::seconds(5));
        pair.frontNowMB = bench::processResidentMB(p1);
        pair.rearNowMB = bench::processResidentMB(p2);
        pair.drawing = bench::drawingPath(p1);
        if (!engines) {
            // Its events are read and dropped while it plays.
            while (kill(p1, 0) == 0 || kill(p2, 0) == 0) {
                mpvFront.drain();
                mpvRear.drain();
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
        }
        watchFront.join();
        watchRear.join();
        counter.stop();
        pair.wallS = bench::msBetween(start, bench::Clock::now()) / 1000;
        pair.cpuPerS = (frontEnd.cpuS + rearEnd.cpuS) / pair.wallS;
        pair.frontMB = frontEnd.peakMB;
        pair.rearMB = rearEnd.peakMB;
        pair.frontShown = counter.shown(0, 0, pictures - 1);
        pair.rearShown = counter.shown(1, 0, pictures - 1);
        pair.longestGapMs = counter.longestGapMs();
        pair.frontMissing = counter.missing(0, 0, pictures - 1);
        pair.rearMissing = counter.missing(1, 0, pictures - 1);
        if (!engines) {
            unlink(frontSocket.c_str());
            unlink(rearSocket.c_str());
        }
        return pair;
    };
    const bool haveMpv = bench::commandExists("mpv");
    if (!haveMpv) std::puts("mpv is not installed (bash scripts/setup-bench-deps)");
    const int rounds = qEnvironmentVariableIsSet("BENCH_ROUNDS")
                           ? std::max(1, qEnvironmentVariableIntValue("BENCH_ROUNDS"))
                           : 5;
    bench::Figures engineCpu, mpvCpu, ratios, engineMB, mpvMB, engineFrontMB, engineRearMB,
        mpvFrontMB, mpvRearMB, engineNowMB, mpvNowMB, engineDropped, mpvDropped;
    std::string engineDrawing, mpvDrawing;
    const double loadBefore = bench::loadAverage();
    for (int round = 0; round < rounds; ++round) {
        // The side that plays first alternates.
        double roundCpu[2] = {-1, -1};
        for (int side = 0; side < 2; ++side) {
            const bool engines = (side == 0) == (round % 2 == 0);
            if (!engines && !haveMpv) continue;
            const double load = bench::loadAverage();
            const Pair pair = play(engines);
            const double dropped = double(2 * pictures) - double(pair.frontShown + pair.rearShown);
            roundCpu[engines ? 0 : 1] = pair.cpuPerS;
            (engines ? engineCpu : mpvCpu).add(pair.cpuPerS);
            (engines ? engineMB : mpvMB).add(pair.frontMB + pair.rearMB);
            (engines ? engineFrontMB : mpvFrontMB).add(pair.frontMB);
            (engines ? engineRearMB : mpvRearMB).add(pair.rearMB);
            (engines ? engineNowMB : mpvNowMB).add(pair.frontNowMB + pair.rearNowMB);
            (engines ? engineDropped : mpvDropped).add(dropped);
            (engines ? engineDrawing : mpvDrawing) = pair.drawing;
            std::printf(
                "   round %d %-7s: %.3f CPU s/s over %.1f s, peak %.0f + %.0f MB, %.0f + %.0f MB "
                "5 s after the start%s; pictures shown %zu + %zu of %d + %d (not shown: "
                "%s / %s; readings at most %.0f ms apart), load %.1f\n",
                round + 1, engines ? "engines" : "mpv", pair.cpuPerS, pair.wallS, pair.frontMB,
                pair.rearMB, pair.frontNowMB, pair.rearNowMB,
                pair.synced ? "" : " (NOT READY IN TIME)", pair.frontShown, pair.rearShown,
                pictures, pictures, pair.frontMissing.c_str(), pair.rearMissing.c_str(),
                pair.longestGapMs, load);
            std::fflush(stdout);
        }
        if (roundCpu[0] > 0 && roundCpu[1] > 0) ratios.add(roundCpu[0] / roundCpu[1]);
    }
    const double e = engineCpu.median(), m = mpvCpu.median();
    std::printf("3. drawing on %s%s: engines through %s, mpv through %s\n", display.name().c_str(),
                display.own() ? " (the benchmark's own X server)" : "", engineDrawing.c_str(),
                mpvDrawing.c_str());
    std::printf(
        "3. peak memory front + rear: engines %s + %s MB, mpv %s + %s MB; resident 5 s after "
        "the start: engines %s MB, mpv %s MB\n",
        engineFrontMB.text().c_str(), engineRearMB.text().c_str(), mpvFrontMB.text().c_str(),
        mpvRearMB.text().c_str(), engineNowMB.text().c_str(), mpvNowMB.text().c_str());
    std::printf(
        "3. two-channel 1x play (%d s, 1080p + 720p H.264 with B-frames, held start; %d rounds, "
        "load %.1f-%.1f): CPU s/s engines %s, two mpv %s, ratio %.2f [%.2f-%.2f] (goal <= "
        "0.75); pictures dropped of %d engines %s, mpv %s; peak memory engines %s MB, mpv %s "
        "MB, ratio %.2f [%.2f-%.2f] (goal <= 0.75)\n",
        seconds, rounds, std::min(loadBefore, bench::loadAverage()),
        std::max(loadBefore, bench::loadAverage()), engineCpu.text(3).c_str(),
        mpvCpu.text(3).c_str(), m > 0 ? e / m : -1.0, ratios.min(), ratios.max(), 2 * pictures,
        engineDropped.text().c_str(), mpvDropped.text().c_str(), engineMB.text().c_str(),
        mpvMB.text().c_str(), mpvMB.median() > 0 ? engineMB.median() / mpvMB.median() : -1.0,
        mpvMB.max() > 0 ? engineMB.min() / mpvMB.max() : -1.0,
        mpvMB.min() > 0 ? engineMB.max() / mpvMB.min() : -1.0);
}

}  // namespace

int main(int argc, char** argv) {
    if (qgetenv("DISPLAY").isEmpty()) {
        std::puts("bench_playback needs an X server (run it under xvfb-run)");
        return 1;
    }
    qputenv("SDL_AUDIODRIVER", "dummy");
    // Both sides draw through X shared memory (before anything opens the display).
    const bench::SharedMemoryDisplay display;
    QTemporaryDir home;
    const bench::WorkFolder work("bench-playback", qEnvironmentVariable("BENCH_DIR").toStdString());
    if (work.path().empty()) return 1;
    const QString dataDir = QString::fromStdString(work.path());
    std::printf("recordings in %s; load %.1f\n", qPrintable(dataDir), bench::loadAverage());
    const QString folder = dataDir + "/recording";
    QDir().mkpath(folder);
    qputenv("HOME", home.path().toLocal8Bit());
    // The instance lock is the benchmark's own, beside a viewer that runs.
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    if (app.arguments().contains("--cpu")) {
        cpuPart(dataDir, display);
        return 0;
    }

    std::printf("writing the recordings into %s (once)...\n", qPrintable(folder));
    std::fflush(stdout);
    makeRecording(folder + "/2015_03_02_10_11_12_ch0.avi", 0);
    makeRecording(folder + "/2015_03_02_10_11_12_ch1.avi", rearOffset);
    const qint64 bytes = QFileInfo(folder + "/2015_03_02_10_11_12_ch0.avi").size();
    std::printf("pair of %.1f MB recordings, 1280x720, %d frames\n", bytes / 1e6, frames);

    auto* w = new Velmor_MediaPlayer(nullptr, Qt::WindowFlags(), 2);
    w->driveProbe = [](const QString&) { return platform::DriveInfo{}; };
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->move(50, 50);
    w->resize(1024, 576);
    w->show();
    if (!QTest::qWaitForWindowExposed(w)) qFatal("the window does not show");
    w->openRecordingFolder(folder);
    QTableWidget* table = w->ui.allRec_tableWidget;
    if (w->categoryPaths[0].isEmpty()) qFatal("no recording listed");
    auto doubleClick = [&] {
        const QPoint at = table->visualItemRect(table->item(0, 0)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    };

    // 1. Double click to the first frame of both channels.
    std::vector<double> startTimes;
    for (int run = 0; run < 5; ++run) {
        w->stop();
        QTest::qWait(500);
        QElapsedTimer t;
        t.start();
        doubleClick();
        const bool ok = waitFor(
            [&] {
                const Shown s = shown(*w);
                return s.front >= 0 && s.front < frames && s.rear >= rearOffset &&
                       s.rear < rearOffset + frames;
            },
            10000);
        startTimes.push_back(ok ? t.nsecsElapsed() / 1e9 : 99);
        waitFor([&] { return w->playerState == FFMPEG_PLAYING_STATE; }, 5000);
    }
    std::printf(
        "1. double click -> first frame of both channels: median %.3f s, max %.3f s "
        "(goal < 1.0 s)\n",
        median(startTimes), *std::max_element(startTimes.begin(), startTimes.end()));
    std::fflush(stdout);

    // 2. Sync: front minus rear frame on screen.
    std::vector<double> steady, afterSeek, afterResume;
    auto sample = [&](std::vector<double>& into, int count, int everyMs) {
        for (int i = 0; i < count; ++i) {
            const Shown s = shown(*w);
            if (s.front >= 0 && s.rear >= 0)
                into.push_back(std::abs(s.front - (s.rear - rearOffset)));
            QTest::qWait(everyMs);
        }
    };
    QTest::qWait(1000);
    sample(steady, 60, 100);
    QSlider* slider = w->ui.videoSeek_horizontalSlider;
    for (int target : {30000, 90000, 10000, 120000, 60000}) {
        w->seekSliderPressed();
        slider->setValue(target);
        w->seekSliderValueChanged();
        waitFor([&] { return w->playerState == FFMPEG_PLAYING_STATE; }, 3000);
        QTest::qWait(500);
        sample(afterSeek, 15, 100);
    }
    for (int i = 0; i < 5; ++i) {
        w->playPause();
        waitFor([&] { return w->playerState == FFMPEG_PAUSED_STATE; }, 3000);
        QTest::qWait(300);
        w->playPause();
        waitFor([&] { return w->playerState == FFMPEG_PLAYING_STATE; }, 3000);
        QTest::qWait(500);
        sample(afterResume, 15, 100);
    }
    auto maxOf = [](const std::vector<double>& v) {
        return v.empty() ? -1.0 : *std::max_element(v.begin(), v.end());
    };
    std::vector<double> all = steady;
    all.insert(all.end(), afterSeek.begin(), afterSeek.end());
    all.insert(all.end(), afterResume.begin(), afterResume.end());
    std::printf(
        "2. sync |front - rear| in frames: steady median %.1f max %.0f (%zu samples); "
        "after seek median %.1f max %.0f; after resume median %.1f max %.0f; "
        "all median %.1f max %.0f (goal median 0, max <= 1)\n",
        median(steady), maxOf(steady), steady.size(), median(afterSeek), maxOf(afterSeek),
        median(afterResume), maxOf(afterResume), median(all), maxOf(all));
    std::fflush(stdout);

    w->stop();
    delete w;
    cpuPart(dataDir, display);
    return 0;
}
