/*
 * Starts the loopback server on construction and adds shortcuts for scripting replies and reading
 * requests back.
 */
#include "support/fake_web_service.h"

#include <QTcpServer>
#include <QTest>

namespace kiru::test {

FakeWebService::FakeWebService()
{
    // The test fails (its requests then fail too) instead of the whole run
    // aborting.
    if (!listen())
        QTest::qFail("FakeWebService: could not listen on 127.0.0.1", __FILE__, __LINE__);
}

void FakeWebService::reply(const QString &path, const QJsonObject &body, int status)
{
    // Body and status are captured by value because the handler runs later, after this call's
    // arguments are gone.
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
    // Port 0 obtains a port that was free; closing the probe leaves it without a listener, so
    // connections are refused.
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
}

} // namespace kiru::test
