#pragma once

#include <QString>
#include <QtGlobal>

// One listed recording (its front-camera file).
struct PlaylistEntry {
    int category = 0;  // 1 all, 2 always, 3 event, 4 user
    QString fileName;  // bare name, no folder
    qint64 size = 0;   // bytes, at scan time
};
