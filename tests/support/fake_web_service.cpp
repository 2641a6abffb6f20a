#include "support/fake_web_service.h"

#include <QTcpServer>

namespace kiru::test {

FakeWebService::FakeWebService()
{
    if (!listen())
        qFatal("FakeWebService: could not listen on 127.0.0.1");
}

void FakeWebService::reply(const QString &path, const QJsonObject &body, int status)
{
    on(path, [body, status](const HttpRequest &) { return HttpReply::json(body, status); });
}

HttpRequest FakeWebService::last(const QString &path) const
{
    const QList<HttpRequest> matching = requestsTo(path);
    return matching.isEmpty() ? HttpRequest{} : matching.last();
}

QUrl closedPortUrl()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
}

} // namespace kiru::test
