/*
 * Builds an ICMP echo request by hand, sends it and waits for the reply that belongs to it. The
 * kind of socket that could be opened decides how replies are read: a raw one needs its IP header
 * skipped and its identifier compared. The sequence number, counted up per call in a static, tells
 * this request's reply from a late one.
 */
#include "platform/shell/IcmpPing.h"

#include <QtCore/QElapsedTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace vrk::shell {

namespace {

// Internet checksum over big-endian 16-bit words, an odd last byte counting as the high half. The
// bytes 08 00 00 01 sum to 0x0801 and give 0xF7FE.
quint16 checksum(const unsigned char* p, size_t n)
{
    quint32 sum = 0;
    for (; n > 1; p += 2, n -= 2)
        sum += quint32(p[0]) << 8 | p[1];
    if (n)
        sum += quint32(p[0]) << 8;
    // Carries are added back into the low 16 bits, repeatedly because the addition can carry
    // again.
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return quint16(~sum);
}

// Closes the descriptor on every way out of icmpEcho.
struct Socket
{
    int fd = -1;
    bool raw = false;
    ~Socket()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

EchoResult icmpEcho(const QString& dottedAddress, const QByteArray& data, int timeoutMs)
{
    EchoResult result;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    if (::inet_pton(AF_INET, dottedAddress.toLatin1().constData(), &to.sin_addr) != 1)
        to.sin_addr.s_addr = 0;

    Socket s;
    s.fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (s.fd < 0) {
        s.fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
        s.raw = true;
    }
    if (s.fd < 0)
        return result;

    static quint16 sequence = 0;
    const quint16 id = quint16(::getpid());
    const quint16 seq = ++sequence;
    QByteArray packet(8, '\0');
    packet[0] = char(ICMP_ECHO);
    packet[4] = char(id >> 8);
    packet[5] = char(id & 0xFF);
    packet[6] = char(seq >> 8);
    packet[7] = char(seq & 0xFF);
    packet += data;
    // Computed while the checksum bytes 2 and 3 are still zero, as the protocol requires.
    const quint16 sum = checksum(reinterpret_cast<const unsigned char*>(packet.constData()), packet.size());
    packet[2] = char(sum >> 8);
    packet[3] = char(sum & 0xFF);
    if (::sendto(s.fd, packet.constData(), packet.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0)
        return result;
    result.sent = true;

    QElapsedTimer clock;
    clock.start();
    unsigned char buf[1500];
    for (;;) {
        // Recomputed each round, so packets that are skipped cannot prolong the wait beyond
        // timeoutMs.
        const int left = timeoutMs - int(clock.elapsed());
        if (left <= 0)
            return result;
        pollfd p{s.fd, POLLIN, 0};
        if (::poll(&p, 1, left) <= 0)
            return result;
        sockaddr_in from{};
        socklen_t fromLen = sizeof from;
        const ssize_t n = ::recvfrom(s.fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &fromLen);
        if (n <= 0)
            continue;
        const unsigned char* icmp = buf;
        ssize_t len = n;
        if (s.raw) {
            // A raw socket hands over the IP header too, and also sees our
            // own request on the loopback.
            const int ipLen = (buf[0] & 0x0F) * 4;
            // The header length counts 4-byte words: a first byte of 0x45 gives 20 bytes, so at
            // least 28 are needed.
            if (len < ipLen + 8)
                continue;
            icmp += ipLen;
            len -= ipLen;
            if (icmp[0] != ICMP_ECHOREPLY || (quint16(icmp[4] << 8 | icmp[5]) != id))
                continue;
        } else if (len < 8 || icmp[0] != ICMP_ECHOREPLY) {
            continue;
        }
        if (quint16(icmp[6] << 8 | icmp[7]) != seq)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
        result.replied = true;
        result.replyAddress = QString::fromLatin1(text);
        result.data = QByteArray(reinterpret_cast<const char*>(icmp + 8), int(len - 8));
        return result;
    }
}

} // namespace vrk::shell
