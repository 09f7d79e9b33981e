// Times the choice of a card's recording folder (scan and table fill) and a
// resize of the main window (which lays the tables out again) on a generated
// card of 50,000 front recordings, each with its rear file beside it, and
// checks that the resizes leave what the tables show as it was.
//
//   bench_card_scan [recordings]
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise, with
// a home and runtime folder of its own.

#include <QApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTableWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "shell/Velmor_MediaPlayer.h"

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

double elapsedMs(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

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

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window empties its temporary folder and takes the instance lock:
    // both are the benchmark's own.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    // The layout's geometry log would be timed along with the resizes.
    QLoggingCategory::setFilterRules(QStringLiteral("velmor.layout.debug=false"));
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 50000;

    QTemporaryDir card;
    const QString recording = card.path() + "/recording";
    if (!card.isValid() || !makeCard(recording, count)) {
        std::fprintf(stderr, "cannot write the card under %s\n", qPrintable(card.path()));
        return 1;
    }

    auto* window = new Velmor_MediaPlayer(nullptr, Qt::WindowFlags(), 2);
    window->resize(1024, 576);
    window->show();
    app.processEvents();

    // Scan and fill, as the folder choice runs them, until the window has
    // painted the result.
    QElapsedTimer timer;
    timer.start();
    window->openRecordingFolder(recording);
    app.processEvents();
    const double openMs = elapsedMs(timer);

    // The same two steps apart; the tables are emptied first, so that the fill
    // makes every cell again.
    window->clearPlaylists();
    window->setupTableColumns();
    timer.restart();
    window->scanRecordingDirectory(recording);
    const double scanMs = elapsedMs(timer);
    timer.restart();
    window->setupTableColumns();
    const double fillMs = elapsedMs(timer);
    const QByteArray filled = tablesDigest(*window);

    // Resizes between two of the window's sizes, each until painted.
    const QSize sizes[] = {QSize(1600, 900), QSize(1024, 576), QSize(1280, 720), QSize(1366, 768)};
    std::vector<double> resizeMs;
    for (int n = 0; n < 12; ++n) {
        timer.restart();
        window->resize(sizes[n % 4]);
        app.processEvents();
        resizeMs.push_back(elapsedMs(timer));
    }
    std::sort(resizeMs.begin(), resizeMs.end());
    const bool unchanged = tablesDigest(*window) == filled;

    std::printf("card: %d recordings listed (%d files on the card)\n", window->categoryCounts[0],
                2 * count);
    std::printf("scan + table fill: %.1f ms (goal < 1000 ms)\n", openMs);
    std::printf("  of which scan %.1f ms, fill %.1f ms (measured again)\n", scanMs, fillMs);
    std::printf("window resize: median %.1f ms, max %.1f ms (goal < 150 ms)\n",
                resizeMs[resizeMs.size() / 2], resizeMs.back());
    std::printf("tables after the resizes: %s\n", unchanged ? "as filled" : "CHANGED");

    delete window;
    return unchanged ? 0 : 1;
}
