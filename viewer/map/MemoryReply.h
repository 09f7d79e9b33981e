#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>

// A reply answered from memory by the map's own network manager. Its signals
// come from the event loop, never from inside the request, as a page expects.
// An abort (a tile scrolled away) ends it quietly: it never reports an error.
class MemoryReply : public QNetworkReply {
    Q_OBJECT

public:
    MemoryReply(QNetworkAccessManager::Operation operation, const QNetworkRequest& request,
                QObject* parent);

    // Answers with status 200 and the body; source names where the answer came
    // from ("network", "cache", "local"), sent as the header X-Map-Source.
    void respond(const QByteArray& contentType, const QByteArray& body, const QByteArray& source);
    // Answers with an HTTP error status (for requests the service does not know).
    void fail(int status, NetworkError error, const QString& text);

    bool isAborted() const { return aborted; }

    void abort() override;
    qint64 bytesAvailable() const override;
    bool isSequential() const override { return true; }

signals:
    // Emitted once when the reply is aborted, so that work for it can stop.
    void abandoned();

protected:
    qint64 readData(char* data, qint64 maxSize) override;

private:
    void setAnswer(int status, const QByteArray& contentType, const QByteArray& body);
    void finishLater(NetworkError error);

    QByteArray body;
    qint64 readPos = 0;
    bool answered = false;
    bool aborted = false;
};
