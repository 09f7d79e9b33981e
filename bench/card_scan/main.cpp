// The card figure: from the recording folder chosen to every category table
// filled and painted, the first open in a fresh viewer, on a generated card of
// 50,000 front recordings (each with its rear file beside it), against
//   find FOLDER -type f -printf '%s %p\n' | sort
// which reads the same folders and sizes. The operation alone is timed the
// same way on both sides: a new process is started and settles (the viewer
// with its window shown and its start-up work done; a shell), waits for "go"
// and says when it is done (the viewer once its tables are filled and
// painted; the shell once find | sort has ended); the time from "go" to that
// word. Each round runs both several times in turn, the side that runs first
// alternating; a round's figure is each side's median, and the goal's ratio
// is taken round by round. Beside it, once a round, whole processes (a viewer
// that opens the folder as soon as its window shows, from its start to the
// tables painted; find | sort from its start to its end). Medians, spread,
// load, the viewer's CPU time and peak memory. Also a resize of the filled
// window (which lays the tables out again) and a check that it leaves the
// tables as they were.
//
//   bench_card_scan [--recordings N] [--rounds R] [--runs K]
//       warm: the card on the benchmark's own temporary folder, in the cache
//   bench_card_scan --cold [--recordings N] [--rounds R] [--runs K]
//       cold: the card on a loop-mounted ext4 image (mounted in a mount
//       namespace of the benchmark's own, as root), unmounted and its device's
//       buffers dropped before every run, so each side reads the card from the
//       image; the programs themselves stay in the cache
// Rounds 5, runs of each side per round 3.
//
// The viewer runs on the X server when DISPLAY is set (xvfb-run), else on the
// offscreen platform; each with a home and runtime folder of its own.
// The last line is the goal's figure.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "shell/Velmor_MediaPlayer.h"
#include "telemetry/MapWarmUp.h"

namespace {

// Sparse files: the sizes are real, the disk blocks are not.
bool makeRecording(const QString& path, qint64 size) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

// Shares of the usual folders: normal recordings, event, user and parking.
bool makeCard(const QString& recording, int count) {
    const struct {
        const char* folder;
        int percent;
    } folders[] = {{"normal", 70}, {"event", 15}, {"user", 10}, {"parking", 5}};

    QDateTime stamp(QDate(2015, 1, 2), QTime(10, 0, 0));
    int made = 0;
    for (const auto& f : folders) {
        const QString folder = recording + "/" + f.folder;
        if (!QDir().mkpath(folder)) return false;
        const int share = f.percent == 5 ? count - made : count * f.percent / 100;
        for (int n = 0; n < share; ++n, ++made) {
            const QString name = stamp.toString("yyyy_MM_dd_hh_mm_ss");
            const qint64 size = (2 + n % 98) * 1048576LL + n;
            if (!makeRecording(QString("%1/%2_ch0.avi").arg(folder, name), size) ||
                !makeRecording(QString("%1/%2_ch1.avi").arg(folder, name), size / 3))
                return false;
            stamp = stamp.addSecs(60);
        }
    }
    return true;
}

// A side is told "go" only this long after it is ready, at the least.
constexpr unsigned long settleMs = 1000;

double elapsedMs(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

double cpuMs(int who) {
    rusage u{};
    getrusage(who, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double loadAverage() {
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

// Everything the four tables show: rows, cell texts, alignments, colours and
// row heights.
QByteArray tablesDigest(Velmor_MediaPlayer& window) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (QTableWidget* table : {window.ui.allRec_tableWidget, window.ui.constantRec_tableWidget,
                                window.ui.eventRec_tableWidget, window.ui.userRec_tableWidget}) {
        hash.addData(QByteArray::number(table->rowCount()));
        for (int row = 0; row < table->rowCount(); ++row) {
            hash.addData(QByteArray::number(table->rowHeight(row)));
            for (int column = 0; column < 2; ++column) {
                const QTableWidgetItem* item = table->item(row, column);
                if (!item) {
                    hash.addData("-");
                    continue;
                }
                hash.addData(item->text().toUtf8());
                hash.addData(QByteArray::number(item->textAlignment()));
                hash.addData(QByteArray::number(item->background().color().rgb()));
                hash.addData(QByteArray::number(item->foreground().color().rgb()));
            }
        }
    }
    return hash.result();
}

// One viewer, as the child process of a round: shows its window, says
// "ready", waits for "go" on its input, then opens the folder and reports.
// With atStart it opens the folder as soon as its window shows, so that the
// whole process, from its start to the tables painted, can be timed.
int openChild(QApplication& app, const QString& recording, bool atStart) {
    QLoggingCategory::setFilterRules(QStringLiteral("velmor.layout.debug=false"));
    auto* window = new Velmor_MediaPlayer(nullptr, Qt::WindowFlags(), 2);
    // No drive test: the card is not a removable drive here.
    window->driveProbe = [](const QString&) { return platform::DriveInfo{}; };
    window->resize(1024, 576);
    window->show();
    if (!atStart) {
        // Settled, as a user finds it who chooses a folder: what the window
        // readies after its start (the map) is ready.
        QElapsedTimer settling;
        settling.start();
        while (settling.elapsed() < 5000 && !(window->mapWarmUp && window->mapWarmUp->isDone()))
            app.processEvents(QEventLoop::AllEvents, 20);
        while (settling.elapsed() < long(settleMs)) app.processEvents(QEventLoop::AllEvents, 20);
        std::printf("ready\n");
        std::fflush(stdout);
        char line[16];
        if (!std::fgets(line, sizeof line, stdin)) return 1;
    }

    // The folder choice as the dialog's answer runs it, until the window has
    // painted the result.
    const double cpu0 = cpuMs(RUSAGE_SELF);
    QElapsedTimer timer;
    timer.start();
    window->openRecordingFolder(recording);
    app.processEvents();
    const double openMs = elapsedMs(timer);
    const double openCpuMs = cpuMs(RUSAGE_SELF) - cpu0;
    // Told at once, so that the benchmark times the operation from outside
    // as it times find | sort.
    std::printf(atStart ? "filled\n" : "opened\n");
    std::fflush(stdout);
    const QByteArray filled = tablesDigest(*window);

    // Resizes between the window's sizes, each until painted.
    const QSize sizes[] = {QSize(1600, 900), QSize(1024, 576), QSize(1280, 720), QSize(1366, 768)};
    std::vector<double> resizeMs;
    for (int n = 0; n < 8; ++n) {
        timer.restart();
        window->resize(sizes[n % 4]);
        app.processEvents();
        resizeMs.push_back(elapsedMs(timer));
    }
    std::sort(resizeMs.begin(), resizeMs.end());
    const bool unchanged = tablesDigest(*window) == filled;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("open %.2f cpu %.2f listed %d resize %.2f %.2f unchanged %d rss %ld\n", openMs,
                openCpuMs, window->categoryCounts[0], resizeMs[resizeMs.size() / 2],
                resizeMs.back(), unchanged ? 1 : 0, usage.ru_maxrss);
    std::fflush(stdout);
    delete window;
    return 0;
}

struct ViewerRun {
    // The operation timed from outside, as find | sort is: from "go" to the
    // viewer's word that its tables are filled and painted.
    double outsideMs = -1;
    double openMs = -1, cpuMs = -1, resizeMedianMs = -1, resizeMaxMs = -1;
    int listed = 0;
    bool unchanged = false;
    long rssKiB = 0;
};

struct Figures {
    std::vector<double> values;
    double median() const {
        std::vector<double> v = values;
        std::sort(v.begin(), v.end());
        return v.empty() ? -1 : v[v.size() / 2];
    }
    double min() const {
        return values.empty() ? -1 : *std::min_element(values.begin(), values.end());
    }
    double max() const {
        return values.empty() ? -1 : *std::max_element(values.begin(), values.end());
    }
};

class Bench {
public:
    Bench(QString program, QString recording, std::function<void()> makeCold)
        : program(std::move(program)),
          recording(std::move(recording)),
          makeCold(std::move(makeCold)) {}

    ViewerRun viewer() {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(program, {QStringLiteral("--open"), recording});
        if (!child.waitForStarted(10000) || waitForLine(child, "ready").isEmpty()) {
            std::fprintf(stderr, "the viewer did not start\n");
            return {};
        }
        if (makeCold) makeCold();
        ViewerRun run;
        QElapsedTimer timer;
        timer.start();
        child.write("go\n");
        child.waitForBytesWritten(1000);
        const bool opened = !waitForLine(child, "opened").isEmpty();
        run.outsideMs = opened ? elapsedMs(timer) : -1;
        const QByteArray line = waitForLine(child, "open ");
        child.closeWriteChannel();
        child.waitForFinished(60000);
        QTextStream in(line);
        QString word;
        int unchanged = 0;
        in >> word >> run.openMs >> word >> run.cpuMs >> word >> run.listed >> word >>
            run.resizeMedianMs >> run.resizeMaxMs >> word >> unchanged >> word >> run.rssKiB;
        run.unchanged = unchanged == 1;
        return run;
    }

    // The viewer as a whole process: from its start until its tables are
    // filled and painted (the folder opened as soon as its window shows).
    double viewerProcess() {
        if (makeCold) makeCold();
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer timer;
        timer.start();
        child.start(program, {QStringLiteral("--open-at-start"), recording});
        const QByteArray line = waitForLine(child, "filled");
        const double ms = line.isEmpty() ? -1 : elapsedMs(timer);
        child.closeWriteChannel();
        child.waitForFinished(60000);
        return ms;
    }

    // The peer timed as the viewer is: a shell started and waiting, told
    // "go", then find | sort, until its word that it is done.
    double findOutside() {
        if (makeCold) makeCold();
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral("sh"),
                    {QStringLiteral("-c"),
                     QStringLiteral("echo ready; read go; find '%1' -type f -printf '%s %p\\n' "
                                    "| sort > /dev/null; echo done")
                         .arg(recording)});
        if (!child.waitForStarted(10000) || waitForLine(child, "ready").isEmpty()) return -1;
        // Settled as the viewer is when told: what ran before has let go of
        // the machine.
        QThread::msleep(settleMs);
        QElapsedTimer timer;
        timer.start();
        child.write("go\n");
        child.waitForBytesWritten(1000);
        const bool done = !waitForLine(child, "done").isEmpty();
        const double ms = done ? elapsedMs(timer) : -1;
        child.waitForFinished(10000);
        return ms;
    }

    // The peer, cold or warm as the viewer, as a whole process; wall and CPU
    // milliseconds. Over an empty folder: the start-up of the pipeline alone.
    std::pair<double, double> find(bool emptyFolder = false) {
        if (makeCold && !emptyFolder) makeCold();
        const QString script =
            QStringLiteral("find '%1' -type f -printf '%s %p\\n' | sort > /dev/null")
                .arg(emptyFolder ? empty.path() : recording);
        const double cpu0 = cpuMs(RUSAGE_CHILDREN);
        QElapsedTimer timer;
        timer.start();
        QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), script});
        return {elapsedMs(timer), cpuMs(RUSAGE_CHILDREN) - cpu0};
    }

private:
    static QByteArray waitForLine(QProcess& child, const char* start) {
        while (true) {
            while (!child.canReadLine())
                if (!child.waitForReadyRead(60000)) return {};
            const QByteArray line = child.readLine();
            if (line.startsWith(start)) return line;
        }
    }

    QString program;
    QString recording;
    std::function<void()> makeCold;
    QTemporaryDir empty;
};

// The cold card: an ext4 image on a loop device with direct I/O (its reads
// never come from the cache of the image file), mounted in this process's own
// mount namespace.
class ColdCard {
public:
    bool setUp(const QString& folder, int count) {
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            std::fprintf(stderr, "a mount namespace of its own needs root\n");
            return false;
        }
        image = folder + "/card.img";
        mountPoint = folder + "/card";
        QDir().mkpath(mountPoint);
        // Room for the folders and two inodes per recording.
        const QString inodes = QString::number(2 * count + 1000);
        if (!run(QStringLiteral("truncate -s 1G '%1' && mkfs.ext4 -q -N %2 '%1'")
                     .arg(image, inodes)))
            return false;
        device = output(QStringLiteral("losetup --direct-io=on -f --show '%1'").arg(image));
        if (device.isEmpty() || !remount()) return false;
        std::printf("writing %d recordings on %s (ext4 on %s)...\n", count, qPrintable(mountPoint),
                    qPrintable(device));
        std::fflush(stdout);
        if (!makeCard(mountPoint + "/recording", count)) return false;
        sync();
        return true;
    }

    // Unmounted and mounted again: the file system's inodes, folders and
    // the device's buffers are read from the image afresh.
    bool remount() {
        if (mounted) run(QStringLiteral("umount '%1'").arg(mountPoint));
        mounted = false;
        run(QStringLiteral("blockdev --flushbufs '%1'").arg(device));
        mounted = run(QStringLiteral("mount -t ext4 '%1' '%2'").arg(device, mountPoint));
        return mounted;
    }

    ~ColdCard() {
        if (mounted) run(QStringLiteral("umount '%1'").arg(mountPoint));
        if (!device.isEmpty()) run(QStringLiteral("losetup -d '%1'").arg(device));
    }

    QString recording() const { return mountPoint + "/recording"; }

private:
    static bool run(const QString& script) {
        return QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), script}) == 0;
    }
    static QString output(const QString& script) {
        QProcess p;
        p.start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
        p.waitForFinished(30000);
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    }

    QString image, mountPoint, device;
    bool mounted = false;
};

}  // namespace

int main(int argc, char** argv) {
    const bool haveX = !qEnvironmentVariableIsEmpty("DISPLAY");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", haveX ? "xcb" : "offscreen");
    // The window empties its temporary folder and takes the instance lock:
    // both are the benchmark's own.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--open"))
        return openChild(app, args[2], false);
    if (args.size() == 3 && args[1] == QLatin1String("--open-at-start"))
        return openChild(app, args[2], true);

    int count = 50000, rounds = 5, repeats = 3;
    const bool cold = args.contains(QStringLiteral("--cold"));
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--recordings")) count = std::max(1, args[i + 1].toInt());
        if (args[i] == QLatin1String("--rounds")) rounds = std::max(1, args[i + 1].toInt());
        if (args[i] == QLatin1String("--runs")) repeats = std::max(1, args[i + 1].toInt());
    }
    const char* platform = qgetenv("QT_QPA_PLATFORM") == "xcb" ? "X server" : "offscreen";

    QTemporaryDir work;
    ColdCard coldCard;
    QString recording = work.path() + "/recording";
    if (cold) {
        if (!coldCard.setUp(work.path(), count)) return 1;
        recording = coldCard.recording();
    } else if (!makeCard(recording, count)) {
        std::fprintf(stderr, "cannot write the card under %s\n", qPrintable(work.path()));
        return 1;
    }
    std::function<void()> makeCold;
    if (cold) makeCold = [&coldCard] { coldCard.remount(); };
    Bench bench(QCoreApplication::applicationFilePath(), recording, makeCold);
    if (!cold) {
        // Both read the card once into the cache before the rounds.
        bench.find();
    }

    Figures viewerMs, viewerCpu, findMs, findCpu, resizeMs, resizeMax, rss, viewerWholeMs,
        findStartMs, findOperationMs, wholeRatios, viewerOutside, findOutside, ratios;
    bool allUnchanged = true;
    int listed = 0;
    const double loadBefore = loadAverage();
    for (int round = 0; round < rounds; ++round) {
        const bool viewerFirst = round % 2 == 0;
        // The operation alone, each side timed the same way (a process
        // started and waiting, told "go", until its word that it is done),
        // `repeats` times in turn; the round's figure is each side's median.
        Figures roundViewer, roundFind;
        ViewerRun v;
        for (int k = 0; k < repeats; ++k) {
            for (int side = 0; side < 2; ++side) {
                if ((side == 0) == viewerFirst) {
                    v = bench.viewer();
                    roundViewer.values.push_back(v.outsideMs);
                    viewerMs.values.push_back(v.openMs);
                    viewerCpu.values.push_back(v.cpuMs);
                    resizeMs.values.push_back(v.resizeMedianMs);
                    resizeMax.values.push_back(v.resizeMaxMs);
                    rss.values.push_back(v.rssKiB / 1024.0);
                    allUnchanged = allUnchanged && v.unchanged;
                    listed = v.listed;
                } else {
                    roundFind.values.push_back(bench.findOutside());
                }
            }
        }
        viewerOutside.values.insert(viewerOutside.values.end(), roundViewer.values.begin(),
                                    roundViewer.values.end());
        findOutside.values.insert(findOutside.values.end(), roundFind.values.begin(),
                                  roundFind.values.end());
        if (roundFind.median() > 0)
            ratios.values.push_back(roundViewer.median() / roundFind.median());

        // Whole processes, once a round: find's start-up is the same pipeline
        // over an empty folder.
        const double findStart = bench.find(true).first;
        std::pair<double, double> f;
        double whole = -1;
        if (viewerFirst) {
            whole = bench.viewerProcess();
            f = bench.find();
        } else {
            f = bench.find();
            whole = bench.viewerProcess();
        }
        viewerWholeMs.values.push_back(whole);
        findStartMs.values.push_back(findStart);
        findOperationMs.values.push_back(f.first - findStart);
        if (f.first > 0) wholeRatios.values.push_back(whole / f.first);
        findMs.values.push_back(f.first);
        findCpu.values.push_back(f.second);
        std::printf(
            "  round %d (%s first): operation alone, %d times each: viewer %.0f ms [%.0f-%.0f], "
            "find | sort %.0f ms [%.0f-%.0f], ratio %.2f; whole processes: viewer %.0f ms, find "
            "| sort %.0f ms (CPU %.0f ms, start-up %.0f ms); load %.1f\n",
            round + 1, viewerFirst ? "viewer" : "find", repeats, roundViewer.median(),
            roundViewer.min(), roundViewer.max(), roundFind.median(), roundFind.min(),
            roundFind.max(),
            roundFind.median() > 0 ? roundViewer.median() / roundFind.median() : -1, whole, f.first,
            f.second, findStart, loadAverage());
        std::fflush(stdout);
    }
    const double loadAfter = loadAverage();

    std::printf("card: %d recordings listed (%d files on the card), viewer on the %s\n", listed,
                2 * count, platform);
    std::printf(
        "window resize with the tables filled: median %.1f ms, max %.1f ms (goal < 150 ms); "
        "tables after the resizes: %s\n",
        resizeMs.median(), resizeMax.max(), allUnchanged ? "as filled" : "CHANGED");
    std::printf(
        "viewer's peak memory: median %.0f MB [%.0f-%.0f]; the operation timed inside the "
        "viewer: %.0f ms [%.0f-%.0f], CPU %.0f ms; find | sort CPU %.0f ms (medians)\n",
        rss.median(), rss.min(), rss.max(), viewerMs.median(), viewerMs.min(), viewerMs.max(),
        viewerCpu.median(), findCpu.median());
    std::printf(
        "whole processes, from the start to the tables painted and to find | sort's end: viewer "
        "%.0f ms [%.0f-%.0f], find | sort %.0f ms [%.0f-%.0f] (less its start-up %.0f ms: %.0f "
        "ms), ratio %.2f [%.2f-%.2f]\n",
        viewerWholeMs.median(), viewerWholeMs.min(), viewerWholeMs.max(), findMs.median(),
        findMs.min(), findMs.max(), findStartMs.median(), findOperationMs.median(),
        findMs.median() > 0 ? viewerWholeMs.median() / findMs.median() : -1.0, wholeRatios.min(),
        wholeRatios.max());
    std::printf(
        "%s card scan + table fill, %d recordings, first open (%d rounds of %d runs each, load "
        "%.1f-%.1f), the operation alone timed alike on both sides (a process started and "
        "waiting, from \"go\" to its word that it is done): viewer %.0f ms [%.0f-%.0f], find "
        "-printf | sort %.0f ms [%.0f-%.0f], ratio of the rounds' medians %.2f [%.2f-%.2f] "
        "(goal <= 1.0)\n",
        cold ? "cold" : "warm", count, rounds, repeats, std::min(loadBefore, loadAfter),
        std::max(loadBefore, loadAfter), viewerOutside.median(), viewerOutside.min(),
        viewerOutside.max(), findOutside.median(), findOutside.min(), findOutside.max(),
        ratios.median(), ratios.min(), ratios.max());
    return allUnchanged ? 0 : 1;
}
