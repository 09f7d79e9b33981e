// Times the backup copy of one recording to another folder on the same disk
// against cp, side by side: the runs alternate, start from the same cache
// state and the written data is synced to disk between runs (not timed).
//
//   bench_backup_copy [--size MiB] [--runs N] [--cold] [--dir folder]
//
// --cold drops the page cache before every run (root only); otherwise the
// source is read once beforehand and every run finds it cached. The folder
// (default: a temporary folder under the system's) must be on the disk to
// measure. Runs on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise.

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "shell/BackupCopy.h"

namespace {

// Incompressible data, so no file system or disk can shortcut the copy.
bool makeSource(const QString& path, qint64 size) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    std::vector<quint32> block(1 << 18);
    QRandomGenerator random(14);
    for (qint64 written = 0; written < size;) {
        random.fillRange(block.data(), block.size());
        const qint64 n = qMin<qint64>(size - written, block.size() * 4);
        if (file.write(reinterpret_cast<const char*>(block.data()), n) != n) return false;
        written += n;
    }
    return true;
}

void settle(bool cold, const QString& source) {
    ::sync();
    if (cold) {
        QFile drop("/proc/sys/vm/drop_caches");
        if (!drop.open(QIODevice::WriteOnly) || drop.write("3\n") != 2) {
            std::fprintf(stderr, "cannot drop the page cache (root only)\n");
            std::exit(1);
        }
    } else {
        QFile in(source);
        in.open(QIODevice::ReadOnly);
        while (!in.read(1 << 20).isEmpty()) {
        }
    }
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    qint64 sizeMiB = 1024;
    int runs = 5;
    bool cold = false;
    QString base = QDir::tempPath();
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--size" && i + 1 < args.size()) {
            sizeMiB = args[++i].toLongLong();
        } else if (args[i] == "--runs" && i + 1 < args.size()) {
            runs = args[++i].toInt();
        } else if (args[i] == "--cold") {
            cold = true;
        } else if (args[i] == "--dir" && i + 1 < args.size()) {
            base = args[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--size MiB] [--runs N] [--cold] [--dir folder]\n",
                         argv[0]);
            return 2;
        }
    }

    QTemporaryDir work(base + "/bench_backup_copy-XXXXXX");
    const QString card = work.path() + "/card";
    const QString backup = work.path() + "/backup";
    QDir().mkpath(card);
    QDir().mkpath(backup);
    const QString source = card + "/2015_01_02_10_00_00_ch0.avi";
    const QString target = backup + "/2015_01_02_10_00_00_ch0.avi";
    std::printf("writing a %lld MiB recording in %s ...\n", sizeMiB, qPrintable(work.path()));
    std::fflush(stdout);
    if (!makeSource(source, sizeMiB << 20)) {
        std::fprintf(stderr, "cannot write the recording\n");
        return 1;
    }

    BackupCopy copier(nullptr);
    std::vector<double> cpTimes, copyTimes;
    for (int run = 0; run < runs; ++run) {
        // Alternate which goes first, so that neither always meets the
        // other's leftovers.
        for (int turn = 0; turn < 2; ++turn) {
            const bool cpTurn = (run + turn) % 2 == 0;
            QFile::remove(target);
            settle(cold, source);
            QElapsedTimer timer;
            timer.start();
            bool ok;
            if (cpTurn) {
                ok = QProcess::execute("cp", {source, target}) == 0;
            } else {
                ok = copier.copyFileChecked(source, backup);
            }
            const double seconds = timer.nsecsElapsed() / 1e9;
            if (!ok || QFileInfo(target).size() != (sizeMiB << 20)) {
                std::fprintf(stderr, "%s failed\n", cpTurn ? "cp" : "backup copy");
                return 1;
            }
            (cpTurn ? cpTimes : copyTimes).push_back(seconds);
            std::printf("run %d  %-11s %.3f s\n", run + 1, cpTurn ? "cp" : "backup copy", seconds);
            std::fflush(stdout);
        }
    }
    QFile::remove(target);

    const double cpMedian = median(cpTimes);
    const double copyMedian = median(copyTimes);
    std::printf("\n%lld MiB, %s cache, chunk %lld KiB, %d runs each (medians)\n", sizeMiB,
                cold ? "cold" : "warm", BackupCopy::chunkSize / 1024, runs);
    std::printf("cp          %.3f s  %.0f MiB/s\n", cpMedian, sizeMiB / cpMedian);
    std::printf("backup copy %.3f s  %.0f MiB/s\n", copyMedian, sizeMiB / copyMedian);
    double load[1] = {-1};
    getloadavg(load, 1);
    std::printf("ratio       %.2f x  (goal <= 1.25 x); load %.1f\n", copyMedian / cpMedian,
                load[0]);
    return 0;
}
