// Two-channel playback figures, under an X server:
//  1. double click -> first frame of both channels on screen, a pair of
//     100 MB recordings on the local disk (goal < 1.0 s);
//  2. front vs rear frame on screen during steady 1x play and after seeks and
//     resumes, from the indices painted in the recordings (goal median 0,
//     max <= 1);
//  3. CPU seconds per second of 1x play, viewer + both engines, against two
//     ffplay processes playing the same files at the same sizes (goal <= 1.0).
// The recordings are written once into the cache folder (or BENCH_DIR).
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
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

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

// User plus system CPU seconds of a process.
double cpuSeconds(qint64 pid) {
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QString text = QString::fromLatin1(stat.readAll());
    const QStringList f = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return (f.value(11).toDouble() + f.value(12).toDouble()) / sysconf(_SC_CLK_TCK);
}

double ownCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec +
           u.ru_stime.tv_usec / 1e6;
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

}  // namespace

int main(int argc, char** argv) {
    if (qgetenv("DISPLAY").isEmpty()) {
        std::puts("bench_playback needs an X server (run it under xvfb-run)");
        return 1;
    }
    qputenv("SDL_AUDIODRIVER", "dummy");
    QTemporaryDir home;
    const QString dataDir = qEnvironmentVariableIsSet("BENCH_DIR")
                                ? qEnvironmentVariable("BENCH_DIR")
                                : QDir::homePath() + "/.cache/velmor-bench-playback";
    const QString folder = dataDir + "/recording";
    QDir().mkpath(folder);
    qputenv("HOME", home.path().toLocal8Bit());
    // The instance lock is the benchmark's own, beside a viewer that runs.
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    QApplication app(argc, argv);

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
    std::printf("1. double click -> first frame of both channels: median %.3f s, max %.3f s "
                "(goal < 1.0 s)\n",
                median(startTimes), *std::max_element(startTimes.begin(), startTimes.end()));
    std::fflush(stdout);

    // 2. Sync: front minus rear frame on screen.
    std::vector<double> steady, afterSeek, afterResume;
    auto sample = [&](std::vector<double>& into, int count, int everyMs) {
        for (int i = 0; i < count; ++i) {
            const Shown s = shown(*w);
            if (s.front >= 0 && s.rear >= 0) into.push_back(std::abs(s.front - (s.rear - rearOffset)));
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
    std::printf("2. sync |front - rear| in frames: steady median %.1f max %.0f (%zu samples); "
                "after seek median %.1f max %.0f; after resume median %.1f max %.0f; "
                "all median %.1f max %.0f (goal median 0, max <= 1)\n",
                median(steady), maxOf(steady), steady.size(), median(afterSeek),
                maxOf(afterSeek), median(afterResume), maxOf(afterResume), median(all),
                maxOf(all));
    std::fflush(stdout);

    // 3. CPU of 1x play against ffplay.
    const QSize mainSize = w->ui.main_widget->size();
    const QSize subSize = w->ui.sub_widget->size();
    w->stop();
    QTest::qWait(300);
    doubleClick();
    waitFor([&] { return w->playerState == FFMPEG_PLAYING_STATE; }, 5000);
    QTest::qWait(2000);
    constexpr int measureMs = 10000;
    const qint64 mainPid = w->mainProcess ? w->mainProcess->processId() : 0;
    const qint64 subPid = w->subProcess ? w->subProcess->processId() : 0;
    const double before = ownCpuSeconds() + cpuSeconds(mainPid) + cpuSeconds(subPid);
    QTest::qWait(measureMs);
    const double viewerCps =
        (ownCpuSeconds() + cpuSeconds(mainPid) + cpuSeconds(subPid) - before) / (measureMs / 1000.0);
    w->stop();
    delete w;

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SDL_AUDIODRIVER", "dummy");
    QProcess front, rear;
    for (auto [p, file, size] :
         {std::tuple{&front, QString("ch0"), mainSize}, std::tuple{&rear, QString("ch1"), subSize}}) {
        p->setProcessEnvironment(env);
        p->start("ffplay", {"-autoexit", "-loglevel", "quiet", "-x", QString::number(size.width()),
                            "-y", QString::number(size.height()),
                            folder + "/2015_03_02_10_11_12_" + file + ".avi"});
        p->waitForStarted(5000);
    }
    QTest::qWait(2000);
    const double ffBefore = cpuSeconds(front.processId()) + cpuSeconds(rear.processId());
    QTest::qWait(measureMs);
    const double ffplayCps =
        (cpuSeconds(front.processId()) + cpuSeconds(rear.processId()) - ffBefore) /
        (measureMs / 1000.0);
    front.kill();
    rear.kill();
    front.waitForFinished();
    rear.waitForFinished();
    std::printf("3. CPU s/s of 1x two-channel play: viewer + engines %.3f, ffplay x2 %.3f, "
                "ratio %.2f (goal <= 1.0)\n",
                viewerCps, ffplayCps, ffplayCps > 0 ? viewerCps / ffplayCps : -1.0);
    return 0;
}
