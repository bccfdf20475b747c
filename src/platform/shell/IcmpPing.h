#pragma once
// One ICMP echo to an IPv4 address.  Uses an unprivileged ICMP socket where
// the system allows it, else a raw one (which needs the right to); when
// neither can be opened the echo is not sent at all.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace vrk::shell {

struct EchoResult
{
    bool sent = false;      // a socket was opened and the request went out
    bool replied = false;   // an echo reply came within the time-out
    QString replyAddress;   // dotted address of the replying host
    QByteArray data;        // the data the reply carried back
};

EchoResult icmpEcho(const QString& dottedAddress, const QByteArray& data, int timeoutMs);

} // namespace vrk::shell
