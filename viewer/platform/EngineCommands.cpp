#include "EngineCommands.h"

#include <QRect>

namespace engine {

QString pause() { return QStringLiteral("pause"); }
QString playNormal() { return QStringLiteral("playnormal"); }
QString speedUp() { return QStringLiteral("speedUp"); }
QString speedDown() { return QStringLiteral("speedDown"); }
QString preOneFrame() { return QStringLiteral("preOneFrame"); }
QString oneFrame() { return QStringLiteral("oneFrame"); }
QString show() { return QStringLiteral("show"); }
QString hide() { return QStringLiteral("hide"); }
QString mute() { return QStringLiteral("mute"); }

QString seek(qint64 ms) { return QStringLiteral("seek %1").arg(ms); }
QString volume(int value) { return QStringLiteral("volume %1").arg(value); }
QString brightness(int value) { return QStringLiteral("brightness %1").arg(value); }
QString contrast(int value) { return QStringLiteral("contrast %1").arg(value); }

QString move(const QRect& windowGeometry, const QRect& areaGeometry, bool withSize) {
    const int x = windowGeometry.x() + areaGeometry.x();
    const int y = windowGeometry.y() + areaGeometry.y();
    if (!withSize) return QStringLiteral("move %1 %2 0 0").arg(x).arg(y);
    return QStringLiteral("move %1 %2 %3 %4")
        .arg(x)
        .arg(y)
        .arg(areaGeometry.width())
        .arg(areaGeometry.height());
}

QString capture(const QString& path) { return QStringLiteral("capture \"%1\"").arg(path); }

QByteArray datagram(const QString& command, const QByteArray& moment) {
    QByteArray data = command.toUtf8();
    if (!moment.isEmpty()) data.append('\0').append(moment);
    return data;
}

}  // namespace engine
