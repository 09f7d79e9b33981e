#include "map_thread.h"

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

void map_thread::webLoadStart() { loadRequested = true; }

void map_thread::stopRelay() {
    {
        QMutexLocker lock(&sleepMutex);
        stopRequested = true;
        wake.wakeAll();
    }
    wait();
}

void map_thread::run() {
    while (!stopRequested) {
        // The error picture is the panel's start; a later pass never brings
        // it back over a map that is loading or shown.
        if (loadRequested.exchange(false))
            emit webStart();
        else if (!emptyShown)
            emit webEmpty();
        emptyShown = true;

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

        QMutexLocker lock(&sleepMutex);
        if (!stopRequested) wake.wait(&sleepMutex, passIntervalMs);
    }
}
