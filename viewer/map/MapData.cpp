/*
 * Loads the map's place table and world shapes from the compiled-in resources once per program, on
 * a worker thread. shared() starts that load on its first call and hands the same future to every
 * caller; whenLoaded() either calls back at once or waits on the future through a watcher owned by
 * the caller's context object.
 */
#include "MapData.h"

#include <QFile>
#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QMutex>
#include <QtConcurrent/QtConcurrentRun>

#include "MapResources.h"

Q_LOGGING_CATEGORY(velmorMapDataLog, "velmor.map.data", QtWarningMsg)

namespace {

QByteArray readResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(velmorMapDataLog) << "map data missing:" << path;
        return QByteArray();
    }
    return file.readAll();
}

}  // namespace

MapData::Ptr MapData::loadFromResources() {
    auto data = std::make_shared<MapData>();
    // A part that cannot be read is only logged and loading goes on, so the returned data may lack
    // that part.
    if (!data->places.load(readResource(QStringLiteral(":/velmor/mapdata/places.tsv"))))
        qCWarning(velmorMapDataLog) << "place table unreadable";
    if (!data->world.load(readResource(QStringLiteral(":/velmor/mapdata/world.shapes"))))
        qCWarning(velmorMapDataLog) << "world shapes unreadable";
    return data;
}

QFuture<MapData::Ptr> MapData::shared() {
    static QMutex mutex;
    static QFuture<Ptr> future;
    static bool started = false;
    QMutexLocker lock(&mutex);
    if (!started) {
        started = true;
        // Resources are registered on the calling thread before the worker reads them.
        initMapResources();
        future = QtConcurrent::run(&MapData::loadFromResources);
    }
    // The mutex makes the first-call check hold across threads; every later call gets this same
    // future, finished or not.
    return future;
}

void MapData::whenLoaded(QObject* context, std::function<void(Ptr)> done) {
    const QFuture<Ptr> future = shared();
    if (future.isFinished()) {
        // Already loaded: done runs on the calling thread before whenLoaded returns.
        done(future.result());
        return;
    }
    // As a child of context, the watcher dies with it, which is why done then never runs.
    auto* watcher = new QFutureWatcher<Ptr>(context);
    QObject::connect(watcher, &QFutureWatcher<Ptr>::finished, context, [watcher, done] {
        watcher->deleteLater();
        done(watcher->result());
    });
    watcher->setFuture(future);
}
