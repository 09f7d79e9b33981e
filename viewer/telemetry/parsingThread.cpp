/*
 * Reads a recording's telemetry in a worker thread and hands it to the panels as four lists
 * guarded by one mutex. selectFile starts run(), or, while a read runs, records only the latest
 * request. run() reads through readSource, which picks the MP4 tail parser or the block-wise korv
 * reader. It then either publishes the lists or loops on to the pending path. Both completion
 * signals follow every pass, and the getters return copies under the same mutex, so panels can
 * read while the thread works.
 */
#include "parsingThread.h"

#include <QFile>
#include <QMutexLocker>
#include <new>
#include <vector>

#include "platform/ViewerLogging.h"

namespace {

template <typename T>
QList<T> toList(const std::vector<T>& values) {
    QList<T> list;
    list.reserve(int(values.size()));
    for (const T& value : values) list.append(value);
    return list;
}

void readMp4(QFile& file, telemetry::TelemetryData& data) {
    const qint64 size = file.size();
    const qint64 load = telemetry::mp4LoadStart(size);
    if (!file.seek(load)) return;
    const QByteArray tail = file.read(size - load);
    // The tail's start measured from the loaded offset, clamped to the bytes actually read.
    const auto searchStart =
        std::min<std::size_t>(std::size_t(telemetry::mp4TailStart(size) - load), tail.size());
    telemetry::parseMp4Tail(reinterpret_cast<const unsigned char*>(tail.constData()),
                            std::size_t(tail.size()), searchStart, data);
}

void readKorv(QFile& file, telemetry::TelemetryData& data, const std::function<bool()>& cancelled) {
    constexpr qint64 blockBytes = 1 << 16;
    // A block plus the unfinished line left over from the block before.
    std::vector<char> buffer(blockBytes + telemetry::korvLineBytes);
    // Bytes now in the buffer, including the unfinished line carried over from the last block.
    std::size_t held = 0;
    const auto malformed = [] { qCDebug(velmorTelemetryLog) << "info.dat file crashed"; };
    for (;;) {
        // Each read appends after the carried-over bytes; a result of 0 or -1 marks the end, which
        // parseKorv is told through atEnd.
        const qint64 got = file.read(buffer.data() + held, blockBytes);
        const bool atEnd = got <= 0;
        if (got > 0) held += std::size_t(got);
        const std::size_t used = telemetry::parseKorv(buffer.data(), held, atEnd, data, malformed);
        // Past both limits nothing more would be kept.
        if (atEnd || data.full() || (cancelled && cancelled())) return;
        // The bytes parseKorv did not consume move to the front, to be completed by the next
        // block.
        std::copy(buffer.begin() + std::ptrdiff_t(used), buffer.begin() + std::ptrdiff_t(held),
                  buffer.begin());
        held -= used;
    }
}

}  // namespace

parsingThread::parsingThread(QObject* parent) : QThread(parent) {
    // By name: the reader follows whichever window builds it and sends this.
    connect(parent, SIGNAL(selectFile(QString)), this, SLOT(selectFile(QString)));
}

parsingThread::~parsingThread() {
    // Stops readKorv between blocks and makes run() keep its data instead of turning to a pending
    // request.
    requestInterruption();
    wait();
}

QList<float> parsingThread::gsensorX() const {
    QMutexLocker lock(&mutex);
    return gsensorXList;
}

QList<float> parsingThread::gsensorY() const {
    QMutexLocker lock(&mutex);
    return gsensorYList;
}

QList<float> parsingThread::gsensorZ() const {
    QMutexLocker lock(&mutex);
    return gsensorZList;
}

QList<GpsSample> parsingThread::gpsSamples() const {
    QMutexLocker lock(&mutex);
    return gpsSampleList;
}

void parsingThread::clearGpsData() {
    QMutexLocker lock(&mutex);
    gpsSampleList.clear();
}

void parsingThread::clearGSensorData() {
    QMutexLocker lock(&mutex);
    gsensorXList.clear();
    gsensorYList.clear();
    gsensorZList.clear();
}

void parsingThread::clearListsLocked() {
    gpsSampleList.clear();
    gsensorXList.clear();
    gsensorYList.clear();
    gsensorZList.clear();
}

void parsingThread::selectFile(QString path) {
    qCDebug(velmorTelemetryLog) << "gsensorView::selectFile()";
    QMutexLocker lock(&mutex);
    if (readRunning) {
        // The running read must neither be disturbed nor have the last word.
        pendingFile = path;
        requestPending = true;
        return;
    }
    // An empty path needs no thread. The signals go out only after unlocking, so a slot that calls
    // a getter in this thread does not wait on the mutex held here.
    if (path.isEmpty()) {
        clearListsLocked();
        lock.unlock();
        emit parsingGPSDatacomplete();
        emit parsingGSENSDatacomplete();
        return;
    }
    dataFile = path;
    // Set before unlocking, so a request arriving before start() becomes pending instead of
    // starting a second read.
    readRunning = true;
    lock.unlock();
    // The last read may still be returning from run() after its signals.
    wait();
    start();
}

void parsingThread::run() {
    QString file;
    {
        QMutexLocker lock(&mutex);
        file = dataFile;
    }
    for (;;) {
        qCDebug(velmorTelemetryLog) << "parsingThread::run()!!";
        {
            QMutexLocker lock(&mutex);
            // Cleared before each read, so a panel that asks mid-read gets empty lists, not the
            // previous source's.
            clearListsLocked();
        }
        telemetry::TelemetryData data;
        if (!file.isEmpty()) data = readSource(file, [this] { return isInterruptionRequested(); });

        bool stale = false;
        {
            QMutexLocker lock(&mutex);
            // On interruption the pending request is dropped and this read's data are stored.
            if (requestPending && !isInterruptionRequested()) {
                // A newer recording plays: its source is read next, and the
                // data of this one never reach the panels.
                stale = true;
                file = pendingFile;
                // An empty pending path reads nothing on the next pass, which then stores empty
                // lists; readRunning stays true through the whole loop.
                if (!file.isEmpty()) dataFile = file;
            } else {
                readRunning = false;
                gsensorXList = toList(data.x);
                gsensorYList = toList(data.y);
                gsensorZList = toList(data.z);
                gpsSampleList = toList(data.gps);
            }
            requestPending = false;
            pendingFile.clear();
        }
        // Emitted on stale passes too; the panels then find the lists cleared at the start of the
        // pass.
        emit parsingGPSDatacomplete();
        emit parsingGSENSDatacomplete();
        if (!stale) return;
    }
}

telemetry::TelemetryData parsingThread::readSource(const QString& path,
                                                   const std::function<bool()>& cancelled) {
    telemetry::TelemetryData data;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(velmorTelemetryLog) << "File Open Error!!!";
        return data;
    }
    try {
        if (path.contains(QLatin1String(".mp4"), Qt::CaseInsensitive))
            readMp4(file, data);
        else
            readKorv(file, data, cancelled);
    } catch (const std::bad_alloc&) {
        qCDebug(velmorTelemetryLog) << "read_buf malloc Error!!";
        // A failed allocation drops everything parsed so far.
        data.clear();
    }
    if (data.capped)
        qCDebug(velmorTelemetryLog).nospace().noquote()
            << "telemetry cut: " << path << " holds more than " << telemetry::maxGSensorRecords
            << " G-sensor records or " << telemetry::maxGpsSamples
            << " GPS samples (a day's worth); only those are kept";
    return data;
}
