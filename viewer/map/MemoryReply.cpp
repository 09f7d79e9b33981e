/*
 * A network reply whose whole answer is held in memory. respond() or fail() stores the body and
 * headers, and finishLater() emits the usual reply signals on a later event-loop turn, so the
 * caller can connect to the reply after it is returned. Only the first answer counts; abort()
 * blocks any answer still to come and emits abandoned so the work behind the reply can be
 * cancelled.
 */
#include "MemoryReply.h"

#include <QTimer>
#include <cstring>

MemoryReply::MemoryReply(QNetworkAccessManager::Operation operation, const QNetworkRequest& request,
                         QObject* parent)
    : QNetworkReply(parent) {
    setRequest(request);
    setUrl(request.url());
    setOperation(operation);
    // Unbuffered: readData serves bytes straight from body, and bytesAvailable adds anything the
    // base device still holds.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void MemoryReply::setAnswer(int status, const QByteArray& contentType, const QByteArray& data) {
    body = data;
    readPos = 0;
    answered = true;
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
    setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    // The pages come from qrc:, so their requests to the map's hosts are
    // cross-origin; without this header the page's script may not read them.
    setRawHeader("Access-Control-Allow-Origin", "*");
    setRawHeader("Cache-Control", "no-cache");
}

void MemoryReply::respond(const QByteArray& contentType, const QByteArray& data,
                          const QByteArray& source) {
    if (answered || aborted) return;
    setAnswer(200, contentType, data);
    setRawHeader("X-Map-Source", source);
    finishLater(NoError);
}

void MemoryReply::fail(int status, NetworkError error, const QString& text) {
    if (answered || aborted) return;
    setAnswer(status, "text/plain", QByteArray());
    setError(error, text);
    finishLater(error);
}

void MemoryReply::finishLater(NetworkError error) {
    // A zero timer defers the signals until control is back in the event loop; an abort in between
    // suppresses them.
    QTimer::singleShot(0, this, [this, error] {
        if (aborted) return;
        emit metaDataChanged();
        if (error != NoError) emit errorOccurred(error);
        if (!body.isEmpty()) {
            emit downloadProgress(body.size(), body.size());
            emit readyRead();
        }
        setFinished(true);
        emit finished();
    });
}

void MemoryReply::abort() {
    // A finished reply, answered or aborted, is left as it is.
    if (aborted || isFinished()) return;
    aborted = true;
    close();
    setFinished(true);
    emit abandoned();
}

qint64 MemoryReply::bytesAvailable() const {
    return body.size() - readPos + QNetworkReply::bytesAvailable();
}

qint64 MemoryReply::readData(char* data, qint64 maxSize) {
    const qint64 n = qMin(maxSize, qint64(body.size()) - readPos);
    // Returns -1 for end of data once the body is fully read, 0 when maxSize leaves no room.
    if (n <= 0) return readPos >= body.size() ? -1 : 0;
    std::memcpy(data, body.constData() + readPos, size_t(n));
    readPos += n;
    return n;
}
