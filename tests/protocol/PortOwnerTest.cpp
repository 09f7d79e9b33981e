/*
 * Checks how the owner of a UDP socket is found in text tables laid out like the kernel's UDP
 * socket lists. Lines built by line4 and line6 go through the table readers, and a last test binds
 * real sockets and asks the live lookups. The cases fix the matching rules: an exact address beats
 * a wildcard, owners that disagree give -1, a dual-stack IPv6 socket matches an IPv4 sender
 * through the mapped or any address, and a damaged line matches nothing.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "PortOwner.h"

using protocol::UdpEndpoint;

namespace {

// Every table starts with this column heading, so each case puts it first and the readers must
// pass over it without taking it for a socket.
const char* kHeading =
    "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  "
    "timeout inode ref pointer drops\n";

// Returns the address in network byte order, as sockaddr_in holds it.
uint32_t ipv4(const char* text) {
    in_addr a{};
    inet_pton(AF_INET, text, &a);
    return a.s_addr;
}

// A table line as the kernel prints it: the address's words as they lie in
// memory, in hexadecimal, and the port in host order.
std::string line4(const char* address, uint16_t port, long uid) {
    const uint32_t raw = ipv4(address);
    uint32_t word = 0;
    std::memcpy(&word, &raw, 4);
    char text[256];
    std::snprintf(text, sizeof text,
                  "  7: %08X:%04X 00000000:0000 07 00000000:00000000 00:00000000 00000000 %5ld "
                  "       0 4242 2 0000000000000000 0\n",
                  word, port, uid);
    return text;
}

std::string line6(const char* address, uint16_t port, long uid) {
    in6_addr a{};
    inet_pton(AF_INET6, address, &a);
    std::string words;
    // Each of the four 32-bit words of the IPv6 address is printed the way line4 prints its one
    // word, giving 32 hex digits.
    for (int i = 0; i < 4; ++i) {
        uint32_t word = 0;
        std::memcpy(&word, a.s6_addr + i * 4, 4);
        char w[9];
        std::snprintf(w, sizeof w, "%08X", word);
        words += w;
    }
    char text[256];
    std::snprintf(text, sizeof text,
                  "  3: %s:%04X 00000000000000000000000000000000:0000 07 00000000:00000000 "
                  "00:00000000 00000000 %5ld        0 4343 2 0000000000000000 0\n",
                  words.c_str(), port, uid);
    return text;
}

TEST(PortOwnerTest, FindsTheOwnerOfTheSendersSocketInTheTables) {
    const UdpEndpoint sender{ipv4("127.0.0.1"), 40000};
    struct Case {
        const char* what;
        std::string table;
        bool ipv6;
        long long owner;
    };
    uint32_t swapped = ipv4("127.0.0.1");
    swapped = __builtin_bswap32(swapped);
    char reversed[32];
    std::snprintf(reversed, sizeof reversed, "%u.%u.%u.%u", swapped & 0xff, swapped >> 8 & 0xff,
                  swapped >> 16 & 0xff, swapped >> 24);
    // owner is the user id the lookup must return, or -1 where no socket or no single owner can be
    // named; ipv6 says which table layout the text follows.
    const Case cases[] = {
        {"bound to the sender's address", line4("127.0.0.1", 40000, 1000), false, 1000},
        {"the address's bytes the other way round", line4(reversed, 40000, 1000), false, -1},
        {"another port", line4("127.0.0.1", 40001, 1000), false, -1},
        {"bound to any address", line4("0.0.0.0", 40000, 0), false, 0},
        {"the sender's address wins over any",
         line4("0.0.0.0", 40000, 0) + line4("127.0.0.1", 40000, 1000), false, 1000},
        {"owners that disagree", line4("127.0.0.1", 40000, 1000) + line4("127.0.0.1", 40000, 7),
         false, -1},
        {"a dual-stack socket with the mapped address", line6("::ffff:127.0.0.1", 40000, 1000),
         true, 1000},
        {"a dual-stack socket on any address", line6("::", 40000, 1001), true, 1001},
        {"an IPv6 loopback socket", line6("::1", 40000, 1000), true, -1},
        {"another mapped address", line6("::ffff:127.0.0.2", 40000, 1000), true, -1},
        {"a damaged line", "  1: 0100007F:ZZZZ 00000000:0000 07\n", false, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(protocol::udpOwnerInTable(kHeading + c.table, c.ipv6, sender), c.owner) << c.what;
}

// A port counts as bound on any address, whoever owns it.
TEST(PortOwnerTest, APortIsBoundWhereverAnyTableNamesIt) {
    struct Case {
        const char* what;
        std::string table;
        bool bound;
    };
    const Case cases[] = {
        {"the loopback address", line4("127.0.0.1", 40000, 1000), true},
        {"another address, another user", line4("10.0.0.7", 40000, 0), true},
        {"an IPv6 address", line6("::1", 40000, 1000), true},
        {"another port", line4("127.0.0.1", 40001, 1000), false},
        {"only the heading", "", false},
        {"a damaged line", "  1: 0100007F:ZZZZ 00000000:0000 07\n", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(protocol::udpPortInTable(kHeading + c.table, 40000), c.bound) << c.what;
}

// Binding port 0 lets the kernel pick a free port, which getsockname reads back; the live lookups
// must name this process's effective user while the socket is open, and no one once it is closed.
TEST(PortOwnerTest, AnOpenSocketOfThisProcessBelongsToItsUser) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t length = sizeof a;
    ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length), 0);
    const UdpEndpoint endpoint{a.sin_addr.s_addr, ntohs(a.sin_port)};
    EXPECT_EQ(protocol::udpSenderOwner(endpoint), static_cast<long long>(geteuid()));
    EXPECT_TRUE(protocol::fromOwnUser(endpoint));
    EXPECT_TRUE(protocol::heldByOwnUser(endpoint.port));
    EXPECT_FALSE(protocol::heldByAnotherUser(endpoint.port));
    EXPECT_TRUE(protocol::udpPortBound(endpoint.port));
    close(fd);
    EXPECT_FALSE(protocol::udpPortBound(endpoint.port));
    // Closed: no socket is bound there any more, so nobody owns the datagram.
    EXPECT_FALSE(protocol::fromOwnUser(endpoint));
    EXPECT_FALSE(protocol::heldByOwnUser(endpoint.port));

    // A dual-stack socket sending to an IPv4 address is found in the IPv6 table.
    const int six = socket(AF_INET6, SOCK_DGRAM, 0);
    ASSERT_GE(six, 0);
    sockaddr_in6 b{};
    b.sin6_family = AF_INET6;
    // Bound to the IPv6 any address, the socket can also receive IPv4 where the system leaves it
    // dual-stack, so an IPv4 sender on its port is looked up in the IPv6 table.
    b.sin6_addr = in6addr_any;
    ASSERT_EQ(bind(six, reinterpret_cast<sockaddr*>(&b), sizeof b), 0);
    length = sizeof b;
    ASSERT_EQ(getsockname(six, reinterpret_cast<sockaddr*>(&b), &length), 0);
    EXPECT_TRUE(protocol::fromOwnUser({ipv4("127.0.0.1"), ntohs(b.sin6_port)}));
    EXPECT_TRUE(protocol::udpPortBound(ntohs(b.sin6_port)));
    close(six);
}

}  // namespace
