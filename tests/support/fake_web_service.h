#pragma once

#include <QUrl>

#include "loopback_http_server.h"

namespace kiru::test {

using httpkit::HttpReply;
using httpkit::HttpRequest;
using httpkit::MultipartPart;

// The web service as tests see it: a real HTTP server on 127.0.0.1 with an
// ephemeral port. Register handlers per path, then inspect what arrived.
class FakeWebService : public httpkit::LoopbackHttpServer {
public:
    FakeWebService();

    QUrl url() const { return QUrl(baseUrl()); }
    // A JSON reply for a path, as the usual one-liner.
    void reply(const QString &path, const QJsonObject &body, int status = 200);
    // The last request that reached the path (an empty request when none did).
    HttpRequest last(const QString &path) const;
};

// An address on 127.0.0.1 where nothing listens.
QUrl closedPortUrl();

} // namespace kiru::test
