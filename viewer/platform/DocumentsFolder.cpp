/*
 * Resolves the writable documents location and creates it, giving an empty string when either step
 * fails.
 */
#include "DocumentsFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

QString documentsFolder() {
    const QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (path.isEmpty() || !QDir().mkpath(path)) return QString();
    return path;
}

}  // namespace platform
