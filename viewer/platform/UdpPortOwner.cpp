#include "platform/UdpPortOwner.h"

#include <unistd.h>

#include <QFile>
#include <QList>
#include <QtEndian>
#include <cstring>

namespace platform {
namespace {

enum class Match { None, AnyAddress, Exact };

// "0100007F:1F90" (32 digits before the colon for IPv6): the kernel prints
// each 32-bit word of the address as it lies in memory, so a word read back
// and stored the same way gives the address's bytes in network order.
Match matchLocal(const QByteArray& field, bool ipv6, quint32 ipv4, quint16 port) {
    const int digits = ipv6 ? 32 : 8;
    if (field.indexOf(':') != digits) return Match::None;
    bool ok = false;
    if (field.mid(digits + 1).toUInt(&ok, 16) != port || !ok) return Match::None;
    unsigned char address[16] = {};
    for (int i = 0; i < digits / 8; ++i) {
        const quint32 word = field.mid(i * 8, 8).toUInt(&ok, 16);
        if (!ok) return Match::None;
        std::memcpy(address + i * 4, &word, 4);
    }
    unsigned char sender[4];
    qToBigEndian(ipv4, sender);
    static const unsigned char mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    static const unsigned char zero[16] = {};
    const unsigned char* ipv4Part = ipv6 ? address + 12 : address;
    if ((!ipv6 || std::memcmp(address, mapped, 12) == 0) && std::memcmp(ipv4Part, sender, 4) == 0)
        return Match::Exact;
    return std::memcmp(address, zero, ipv6 ? 16 : 4) == 0 ? Match::AnyAddress : Match::None;
}

QByteArray readTable(const char* path) {
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

qint64 udpSenderOwnerInTable(const QByteArray& table, bool ipv6, quint32 ipv4, quint16 port) {
    qint64 exact = -1, any = -1;
    bool exactMixed = false, anyMixed = false;
    const QList<QByteArray> lines = table.split('\n');
    for (int i = 1; i < lines.size(); ++i) {  // line 0 is the heading
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        if (fields.size() < 8) continue;
        const Match m = matchLocal(fields[1], ipv6, ipv4, port);
        if (m == Match::None) continue;
        bool ok = false;
        const qint64 owner = fields[7].toLongLong(&ok);
        if (!ok) continue;
        qint64& found = m == Match::Exact ? exact : any;
        bool& mixed = m == Match::Exact ? exactMixed : anyMixed;
        if (found >= 0 && found != owner) mixed = true;
        found = owner;
    }
    if (exact >= 0) return exactMixed ? -1 : exact;
    return anyMixed ? -1 : any;
}

// The owner of the socket bound to an IPv4 address and port, or -1.
static qint64 ownerOf(const QHostAddress& address, quint16 port) {
    bool isIpv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIpv4);
    if (!isIpv4) return -1;  // the engines and the viewer use IPv4 sockets on 127.0.0.1
    qint64 owner = udpSenderOwnerInTable(readTable("/proc/net/udp"), false, ipv4, port);
    if (owner < 0) owner = udpSenderOwnerInTable(readTable("/proc/net/udp6"), true, ipv4, port);
    return owner;
}

bool isOwnUsersSender(const QHostAddress& address, quint16 port) {
    return isOwnUsersPort(address, port);
}

bool isOwnUsersPort(const QHostAddress& address, quint16 port) {
    const qint64 owner = ownerOf(address, port);
    return owner >= 0 && owner == static_cast<qint64>(::geteuid());
}

bool heldByAnotherUser(quint16 port) {
    const qint64 owner = ownerOf(QHostAddress(QHostAddress::LocalHost), port);
    return owner >= 0 && owner != static_cast<qint64>(::geteuid());
}

}  // namespace platform
