#include "UdpPort.h"

#include <QByteArray>
#include <QFile>
#include <QList>

namespace platform {
namespace {

// Lines such as "  12: 0100007F:115C 00000000:0000 07 ...": the local address
// and port, in hexadecimal, are the second field.
bool boundIn(const char* table, quint16 port) {
    QFile file{QString::fromLatin1(table)};
    if (!file.open(QIODevice::ReadOnly)) return false;
    // The size of a /proc file is unknown until it is read to its end.
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (int i = 1; i < lines.size(); ++i) {  // line 0 is the heading
        const QList<QByteArray> fields = lines.at(i).simplified().split(' ');
        if (fields.size() < 2) continue;
        const QByteArray& local = fields.at(1);
        const int colon = local.lastIndexOf(':');
        bool ok = false;
        if (colon >= 0 && local.mid(colon + 1).toUInt(&ok, 16) == port && ok) return true;
    }
    return false;
}

}  // namespace

bool udpPortBound(quint16 port) {
    return boundIn("/proc/net/udp", port) || boundIn("/proc/net/udp6", port);
}

}  // namespace platform
