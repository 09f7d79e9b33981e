/*
 * Tests platform::UdpSocket on local ports. A datagram arrives whole, empty or cut to the receive
 * buffer, and the rest is dropped. A second bind to a port fails until the first socket closes.
 * receive returns kTimeout when nothing arrives and kError on a socket that was never opened. The
 * optional arrival time that receive fills in is the moment the datagram arrived, not when it was
 * read.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/Tick.h"
#include "platform/UdpSocket.h"

using platform::UdpSocket;

namespace {

// Binds the receiver on a random high port (never the engine's fixed ports).
uint16_t bindSomewhere(UdpSocket& socket) {
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> ports(20000, 60000);
    // Up to 100 random ports in 20000..60000. A return of 0 means none could be bound, and callers
    // assert against it.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto port = static_cast<uint16_t>(ports(random));
        if (socket.bindLocal(port)) return port;
    }
    return 0;
}

}  // namespace

TEST(UdpSocket, DatagramsArriveWholeEmptyOrCutToTheBuffer) {
    UdpSocket receiver, sender;
    const uint16_t port = bindSomewhere(receiver);
    ASSERT_NE(port, 0);
    ASSERT_TRUE(sender.open());

    const std::string longText(600, 'x');
    struct Case {
        std::string sent;
        size_t capacity;
        int expected;
    } cases[] = {
        {"pause", 511, 5},
        {"", 511, 0},
        {longText, 511, 511},
        {"seek 3000", 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent.substr(0, 20) + " into " + std::to_string(c.capacity));
        ASSERT_EQ(sender.sendTo(port, c.sent.data(), c.sent.size()),
                  static_cast<int>(c.sent.size()));
        // One guard byte past the capacity, preset to 0x7f, catches any write beyond the size
        // passed to receive.
        std::vector<char> buffer(c.capacity + 1, '\x7f');
        // A datagram that fits comes whole. The 600-byte text is cut to 511, and "seek 3000" is
        // cut to 4.
        ASSERT_EQ(receiver.receive(buffer.data(), c.capacity, 2000), c.expected);
        EXPECT_EQ(std::string(buffer.data(), static_cast<size_t>(c.expected)),
                  c.sent.substr(0, static_cast<size_t>(c.expected)));
        EXPECT_EQ(buffer[c.capacity], '\x7f') << "wrote past the capacity";
    }
    // The cut-off rest of a datagram is gone, not delivered as another one.
    char buffer[16];
    // The 89 cut-off bytes of the long text and the 5 of "seek 3000" must not come back as
    // datagrams of their own.
    EXPECT_EQ(receiver.receive(buffer, sizeof buffer, 50), UdpSocket::kTimeout);
}

TEST(UdpSocket, SecondBindOnThePortFailsAndTheFirstKeepsReceiving) {
    UdpSocket first, second, sender;
    const uint16_t port = bindSomewhere(first);
    ASSERT_NE(port, 0);
    EXPECT_FALSE(second.bindLocal(port));
    // A failed bind leaves the socket closed.
    EXPECT_FALSE(second.isOpen());

    ASSERT_TRUE(sender.open());
    ASSERT_EQ(sender.sendTo(port, "show", 4), 4);
    char buffer[8];
    EXPECT_EQ(first.receive(buffer, sizeof buffer, 2000), 4);

    first.close();
    // Once the first socket is closed the port is free again.
    EXPECT_TRUE(second.bindLocal(port));
}

TEST(UdpSocket, ReceiveTimesOutAndClosedSocketsReportErrors) {
    UdpSocket receiver;
    ASSERT_NE(bindSomewhere(receiver), 0);
    char buffer[8];
    EXPECT_EQ(receiver.receive(buffer, sizeof buffer, 30), UdpSocket::kTimeout);

    UdpSocket closed;
    // A socket never opened reports kError for both sending and receiving.
    EXPECT_EQ(closed.sendTo(40000, "x", 1), UdpSocket::kError);
    EXPECT_EQ(closed.receive(buffer, sizeof buffer, 0), UdpSocket::kError);
}

TEST(UdpSocket, ReceiveTellsWhenADatagramArrivedNotWhenItWasRead) {
    UdpSocket receiver;
    const uint16_t port = bindSomewhere(receiver);
    ASSERT_NE(port, 0);
    UdpSocket sender;
    ASSERT_TRUE(sender.open());
    // The kernel turns time stamping on a moment after the first socket asks.
    platform::sleepMs(200);
    ASSERT_EQ(sender.sendTo(port, "seek 1", 6), 6);
    const uint32_t sent = platform::tickCount();
    platform::sleepMs(200);
    char buffer[16];
    uint32_t arrived = 0;
    ASSERT_EQ(receiver.receive(buffer, sizeof buffer, 1000, &arrived), 6);
    // The cast to signed lets an arrival stamped just before sent was read show as a small
    // negative number. 2 ms early gives -2 rather than a huge unsigned value.
    const int32_t late = static_cast<int32_t>(arrived - sent);
    EXPECT_GE(late, -20);
    // Within 20 ms of sending; a stamp taken when read would be about 200 ms late.
    EXPECT_LE(late, 20);
}
