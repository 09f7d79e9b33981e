#include "map_thread.h"

#include <QDeadlineTimer>

map_thread::map_thread(QObject* parent) : QThread(parent) {}

map_thread::~map_thread() { stopRelay(); }

void map_thread::setLocation(bool reset, float lat, float lon) {
    QMutexLocker lock(&positionMutex);
    pendingReset = reset;
    latitude = lat;
    longitude = lon;
    positionPending = true;
}

void map_thread::emitWebStart() { emit webStart(); }

void map_thread::emitWebEmpty() { emit webEmpty(); }

void map_thread::webLoadStart() {
    QMutexLocker lock(&sleepMutex);
    loadRequested = true;
    wake.wakeAll();
}

void map_thread::stopRelay() {
    {
        QMutexLocker lock(&sleepMutex);
        stopRequested = true;
        wake.wakeAll();
    }
    wait();
}

void map_thread::run() {
    QDeadlineTimer nextPass(0);
    for (;;) {
        // Sleep until the next pass; a load request is served at once, so the
        // map appears as soon as the first fix comes, while positions keep
        // their pace of one pass every 500 ms.
        {
            QMutexLocker lock(&sleepMutex);
            while (!stopRequested && !loadRequested && !nextPass.hasExpired())
                wake.wait(&sleepMutex, nextPass);
        }
        if (stopRequested) break;

        // The error picture is the panel's start; a later pass never brings
        // it back over a map that is loading or shown.
        if (loadRequested.exchange(false))
            emit webStart();
        else if (!emptyShown)
            emit webEmpty();
        emptyShown = true;
        if (!nextPass.hasExpired()) continue;

        bool send = false, reset = false;
        float lat = 0, lon = 0;
        {
            QMutexLocker lock(&positionMutex);
            if (positionPending) {
                positionPending = false;
                send = true;
                reset = pendingReset;
                lat = latitude;
                lon = longitude;
            }
        }
        if (send) emit updated(reset, lat, lon);
        nextPass.setRemainingTime(passIntervalMs);
    }
}
