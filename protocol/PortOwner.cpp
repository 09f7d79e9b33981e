/*
 * Finds which user owns a local UDP socket by reading the kernel's socket tables under /proc/net.
 * readTable loads one whole table. udpOwnerInTable and udpPortInTable then walk its lines after
 * the heading, and matchLocal and hexWord turn each local address field into an address and port.
 * The owner lookups read the IPv4 table first and read the IPv6 one only when that gives -1.
 */
#include "PortOwner.h"

#include <netinet/in.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace protocol {
namespace {

// One hexadecimal word of the table, as the kernel printed it from memory.
bool hexWord(const std::string& text, size_t at, size_t digits, uint32_t& value) {
    // Any digit count is accepted, so the port part can run to the end of the field; a word that
    // reaches past the text is refused.
    if (at + digits > text.size()) return false;
    value = 0;
    for (size_t i = at; i < at + digits; ++i) {
        const char c = text[i];
        const int d = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                             : -1;
        if (d < 0) return false;
        // Each digit shifts the value up by four bits: "00FF" gives 0, 0, 15, then 255.
        value = value << 4 | static_cast<uint32_t>(d);
    }
    return true;
}

enum class Match { None, AnyAddress, Exact };

// The local address field ("0100007F:1F90", or 32 digits for IPv6) against
// the sender. Addresses are printed as the machine's words of the address in
// memory, so a word read back and stored again gives the address's bytes.
Match matchLocal(const std::string& field, bool ipv6, const UdpEndpoint& sender) {
    // A colon anywhere but right after the 8 or 32 address digits, or no colon at all (npos),
    // makes the line no match.
    const size_t colon = field.find(':');
    const size_t digits = ipv6 ? 32 : 8;
    if (colon != digits) return Match::None;
    uint32_t port = 0;
    if (!hexWord(field, colon + 1, field.size() - colon - 1, port) || port != sender.port)
        return Match::None;
    if (!ipv6) {
        uint32_t word = 0;
        if (!hexWord(field, 0, 8, word)) return Match::None;
        uint32_t address = 0;
        // Stored back in the machine's byte order, the word lies in memory as the address's bytes,
        // the same network order that sender.address holds.
        std::memcpy(&address, &word, 4);
        if (address == sender.address) return Match::Exact;
        return address == 0 ? Match::AnyAddress : Match::None;
    }
    in6_addr address{};
    for (int i = 0; i < 4; ++i) {
        uint32_t word = 0;
        if (!hexWord(field, static_cast<size_t>(i) * 8, 8, word)) return Match::None;
        std::memcpy(address.s6_addr + i * 4, &word, 4);
    }
    // Only an IPv4-mapped address whose last four bytes equal the sender's address is exact; the
    // unspecified address counts as any address.
    if (IN6_IS_ADDR_V4MAPPED(&address) &&
        std::memcmp(address.s6_addr + 12, &sender.address, 4) == 0)
        return Match::Exact;
    return IN6_IS_ADDR_UNSPECIFIED(&address) ? Match::AnyAddress : Match::None;
}

std::string readTable(const char* path) {
    std::ifstream in(path);
    // A missing or unreadable file gives an empty string, which the parsers treat as having no
    // lines, so the result is -1 or false.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

long long udpOwnerInTable(const std::string& table, bool ipv6, const UdpEndpoint& sender) {
    long long exact = -1, any = -1;
    bool exactMixed = false, anyMixed = false;
    std::istringstream lines(table);
    std::string line;
    std::getline(lines, line);  // the heading
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid;
        // The owner's uid is the eighth whitespace-separated field; a line with fewer fields is
        // skipped.
        if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid))
            continue;
        const Match m = matchLocal(local, ipv6, sender);
        if (m == Match::None) continue;
        char* end = nullptr;
        const long long owner = std::strtoll(uid.c_str(), &end, 10);
        // Only a uid that strtoll consumed whole counts; a trailing non-digit skips the line.
        if (!end || *end) continue;
        // Sockets sharing a port must agree on their owner, or none counts.
        long long& found = m == Match::Exact ? exact : any;
        bool& mixed = m == Match::Exact ? exactMixed : anyMixed;
        // For example, any-address lines with uid 1000 and then 1001 set anyMixed, so the
        // any-address result becomes -1.
        if (found >= 0 && found != owner) mixed = true;
        found = owner;
    }
    // A mixed exact owner gives -1 and does not fall back to the any-address owner.
    if (exact >= 0) return exactMixed ? -1 : exact;
    return anyMixed ? -1 : any;
}

bool udpPortInTable(const std::string& table, uint16_t port) {
    std::istringstream lines(table);
    std::string line;
    std::getline(lines, line);  // the heading
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string slot, local;
        if (!(fields >> slot >> local)) continue;
        // The last colon splits off the port in both tables; the address is not compared, so every
        // address counts.
        const size_t colon = local.rfind(':');
        uint32_t bound = 0;
        if (colon != std::string::npos &&
            hexWord(local, colon + 1, local.size() - colon - 1, bound) && bound == port)
            return true;
    }
    return false;
}

bool udpPortBound(uint16_t port) {
    return udpPortInTable(readTable("/proc/net/udp"), port) ||
           udpPortInTable(readTable("/proc/net/udp6"), port);
}

long long udpSenderOwner(const UdpEndpoint& sender) {
    const long long owner = udpOwnerInTable(readTable("/proc/net/udp"), false, sender);
    if (owner >= 0) return owner;
    return udpOwnerInTable(readTable("/proc/net/udp6"), true, sender);
}

bool fromOwnUser(const UdpEndpoint& sender) {
    // A -1 from the lookup never equals the non-negative effective uid, so a sender with no bound
    // socket gives false.
    return udpSenderOwner(sender) == static_cast<long long>(::geteuid());
}

bool heldByOwnUser(uint16_t port) { return fromOwnUser(UdpEndpoint{htonl(INADDR_LOOPBACK), port}); }

bool heldByAnotherUser(uint16_t port) {
    const long long owner = udpSenderOwner(UdpEndpoint{htonl(INADDR_LOOPBACK), port});
    return owner >= 0 && owner != static_cast<long long>(::geteuid());
}

}  // namespace protocol
