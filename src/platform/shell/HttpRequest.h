#pragma once
// A plain HTTP request that waits for its answer, keeping the window alive
// meanwhile: the program's few web requests are made on the user's command
// and the caller needs the answer before it goes on.  Nothing is cached.

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QUrl>

namespace vrk::shell {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct HttpResponse
{
    bool ok = false;   // answered with a 2xx status
    int status = 0;    // HTTP status, 0 when no answer came
    QByteArray body;
    QString error;     // why it failed
};

HttpResponse httpGet(const QUrl& url, const HttpHeaders& headers = {}, int timeoutMs = 30000);
HttpResponse httpPost(const QUrl& url, const QByteArray& body, const HttpHeaders& headers = {},
                      int timeoutMs = 30000);

} // namespace vrk::shell
