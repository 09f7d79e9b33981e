#pragma once

// Stands where the two engines listen for commands (4444 front, 5555 rear)
// and keeps what the viewer sends them.

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QStringList>
#include <QTest>
#include <QUdpSocket>

#include "EngineProtocol.h"

class CommandPorts {
public:
    // settleMs: how long each read first waits for commands still on their way.
    explicit CommandPorts(int settleMs = 0) : settle(settleMs) {
        EXPECT_TRUE(front.bind(QHostAddress::LocalHost, protocol::kFrontCommandPort))
            << "port 4444 is taken";
        EXPECT_TRUE(rear.bind(QHostAddress::LocalHost, protocol::kRearCommandPort))
            << "port 5555 is taken";
    }
    QStringList frontCommands() { return read(front); }
    QStringList rearCommands() { return read(rear); }

private:
    QStringList read(QUdpSocket& socket) {
        if (settle > 0) QTest::qWait(settle);
        QStringList texts;
        while (socket.hasPendingDatagrams()) {
            QByteArray data(int(socket.pendingDatagramSize()), '\0');
            socket.readDatagram(data.data(), data.size());
            texts << QString::fromUtf8(data);
        }
        return texts;
    }
    int settle;
    QUdpSocket front, rear;
};
