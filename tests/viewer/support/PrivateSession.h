#pragma once

// A test process that builds the viewer's main window gets a home and a
// runtime folder of its own: the documents folder (with the temporary folder
// "korv") and the per-user instance lock are then the test's alone, whatever
// else runs on the machine at the same time.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

inline void usePrivateSession(const QString& base) {
    const QString runtime = base + "/runtime";
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", base.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (base + "/.config").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
}
