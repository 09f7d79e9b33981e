#pragma once

// Where the viewer meets its engines and its own files: the UDP ports on the
// local host, the temporary folder the engines play from, and the prefix of
// the compiled-in pictures and pages.

#include <QString>
#include <QtGlobal>

#include "EngineProtocol.h"

namespace engine {

// The engines report positions and frame counts to this port, states and
// captures to the next one; the viewer binds both on the loopback address.
constexpr quint16 positionReportPort = protocol::kPositionReportPort;
constexpr quint16 stateReportPort = protocol::kStateReportPort;
// The front and the rear engine listen for commands here.
constexpr quint16 frontCommandPort = protocol::kFrontCommandPort;
constexpr quint16 rearCommandPort = protocol::kRearCommandPort;

// The temporary folder inside the user's documents folder: display copies,
// snapshots and report pages. Emptied when the viewer starts and ends.
constexpr char tempFolderName[] = "korv";
inline QString tempFolderIn(const QString& documents) {
    return documents + QLatin1Char('/') + QLatin1String(tempFolderName);
}

// The copy of a channel slot's recording (0 front, 1 rear) that its engine
// plays, in the temporary folder: "disp0" or "disp1" with the recording's
// extension ("avi" or "mp4"). An engine knows it is the front one by this name.
inline QString displayCopyPath(const QString& folder, int slot, const QString& extension) {
    return QStringLiteral("%1/disp%2.%3").arg(folder).arg(slot).arg(extension);
}

// Every picture and page of the viewer is a resource under this prefix.
constexpr char resourcePrefix[] = ":/Quarnix/Resources/";
inline QString resourcePath(const QString& name) { return QLatin1String(resourcePrefix) + name; }
// The same as an address a web page takes.
inline QString resourceUrl(const QString& name) {
    return QLatin1String("qrc://") + QLatin1String(resourcePrefix + 1) + name;
}

}  // namespace engine
