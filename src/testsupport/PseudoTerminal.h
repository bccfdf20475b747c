#pragma once
// A pseudo-terminal pair standing in for a serial line: the slave side is
// the port a program opens, the test writes to (and reads from) the master
// side as the device at the other end would.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace vrk::test {

class PseudoTerminal
{
public:
    PseudoTerminal()
    {
        m_fd = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_fd >= 0 && grantpt(m_fd) == 0 && unlockpt(m_fd) == 0)
            m_slave = QString::fromLocal8Bit(ptsname(m_fd));
    }
    ~PseudoTerminal()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool isValid() const { return !m_slave.isEmpty(); }
    // The device path of the slave side ("/dev/pts/N").
    QString slave() const { return m_slave; }
    // Writes as the device would; true when all of it was written.
    bool send(const QByteArray& bytes) const
    {
        return m_fd >= 0 && ::write(m_fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }

private:
    int m_fd = -1;
    QString m_slave;
};

} // namespace vrk::test
