/*
 * Performs one GET or POST and blocks its caller in a local event loop until the reply finishes.
 * Both public functions go through the same helper, where a null body pointer means GET, so an
 * empty body still makes a POST.
 */
#include "platform/shell/HttpRequest.h"

#include <QtCore/QEventLoop>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace vrk::shell {

namespace {

HttpResponse run(const QUrl& url, const QByteArray* body, const HttpHeaders& headers, int timeoutMs)
{
    HttpResponse r;
    if (!url.isValid() || url.scheme().isEmpty()) {
        r.error = QStringLiteral("Neispravna adresa: %1").arg(url.toString());
        return r;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // A stalled transfer is aborted after this time, which also emits finished and so ends the
    // loop below.
    request.setTransferTimeout(timeoutMs);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply* reply = body ? manager.post(request, *body) : manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // Without an HTTP answer the attribute is an invalid variant, and toInt gives 0.
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.body = reply->readAll();
    if (reply->error() != QNetworkReply::NoError)
        r.error = reply->errorString();
    r.ok = reply->error() == QNetworkReply::NoError && r.status >= 200 && r.status < 300;
    delete reply;
    return r;
}

} // namespace

HttpResponse httpGet(const QUrl& url, const HttpHeaders& headers, int timeoutMs)
{
    return run(url, nullptr, headers, timeoutMs);
}

HttpResponse httpPost(const QUrl& url, const QByteArray& body, const HttpHeaders& headers, int timeoutMs)
{
    return run(url, &body, headers, timeoutMs);
}

} // namespace vrk::shell
