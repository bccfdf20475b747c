#pragma once
// A local HTTP server for tests of web requests: answers GET requests by
// path (query included) and records what it was asked, headers included.

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

namespace vrk::test {

class LocalHttpServer : public QTcpServer
{
public:
    struct Answer
    {
        int status = 200;
        QByteArray body;
    };
    QHash<QString, Answer> answers;
    QStringList requests;                 // "GET /path?query"
    QList<QByteArray> requestHeaders;     // raw header block of each request

    LocalHttpServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, s, [this, s] { serve(s); });
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }

private:
    void serve(QTcpSocket* s)
    {
        QByteArray& buf = m_buffers[s];
        buf += s->readAll();
        const qsizetype end = buf.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> line = buf.left(buf.indexOf("\r\n")).split(' ');
        const QString target = QString::fromLatin1(line.value(1));
        requests << QString::fromLatin1(line.value(0)) + QLatin1Char(' ') + target;
        requestHeaders << buf.left(end);
        const Answer a = answers.value(target, Answer{404, "nema"});
        s->write("HTTP/1.1 " + QByteArray::number(a.status) + " X\r\nContent-Length: "
                 + QByteArray::number(a.body.size()) + "\r\nConnection: close\r\n\r\n" + a.body);
        s->disconnectFromHost();
        m_buffers.remove(s);
    }
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

} // namespace vrk::test
