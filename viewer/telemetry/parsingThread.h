#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>
#include <functional>

#include "GpsSample.h"
#include "TelemetryParser.h"

// The one reader of the telemetry of the recording in play. The main window
// names the source with its selectFile signal; the reader reads it in its own
// thread into four lists and announces with two signals that they are ready.
class parsingThread : public QThread {
    Q_OBJECT

public:
    // Connects the parent's selectFile(QString) signal to this reader.
    explicit parsingThread(QObject* parent);
    ~parsingThread() override;

    // Copies of the lists of the last source read.
    QList<float> gsensorX() const;
    QList<float> gsensorY() const;
    QList<float> gsensorZ() const;
    QList<GpsSample> gpsSamples() const;

    void clearGpsData();
    void clearGSensorData();

    // Reads a source as the thread does: an MP4 recording when the path
    // contains ".mp4" in any case, a ".korv" text file otherwise. An
    // unreadable source gives no data. Reading stops early when `cancelled`
    // says so.
    static telemetry::TelemetryData readSource(const QString& path,
                                               const std::function<bool()>& cancelled = {});

public slots:
    // "" empties the lists and reports at once; a path is read in the thread.
    // A path or "" that arrives while a read runs is taken up when that read
    // ends, so the last request always decides what the lists end with.
    void selectFile(QString path);

signals:
    void parsingGPSDatacomplete();
    void parsingGSENSDatacomplete();

protected:
    void run() override;

private:
    void clearListsLocked();

    mutable QMutex mutex;  // guards everything below
    QString dataFile;
    QList<float> gsensorXList;
    QList<float> gsensorYList;
    QList<float> gsensorZList;
    QList<GpsSample> gpsSampleList;
    bool readRunning = false;
    bool requestPending = false;
    QString pendingFile;
};
