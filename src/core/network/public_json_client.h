#pragma once

#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include "core/network/reply_intake.h"
#include "core/utils/key_values.h"

namespace kiru {

// A JSON GET client for the web service's public endpoints, which are read
// without a sign-in: it never sends the bearer token (or any header but
// `Accept`), and a refused reply never touches the session. Redirects are
// followed on the web service's own origin only.
//
// Replies are read as ApiClient reads them (ReplyIntake): held to the same
// size limit, and a large body is decoded off the GUI thread.
//
// `get` throws RequestError for a transport failure, a time-out, a status
// outside 200-299 (the error then carries the reply with its status) or a
// body over the limit, and the FormatError of ApiClient::decodeJsonMap for a
// body that is no JSON object.
class PublicJsonClient {
public:
    struct Options {
        int connectTimeoutMs = 15'000;
        int receiveTimeoutMs = 20'000;
        qint64 maxReplyBytes = ReplyIntake::kDefaultMaxBytes;
    };

    // `baseUrl` is the web service's origin (ApiClient::baseUrl()).
    explicit PublicJsonClient(QUrl baseUrl, Options options);
    explicit PublicJsonClient(QUrl baseUrl) : PublicJsonClient(std::move(baseUrl), Options{}) {}

    const QUrl &baseUrl() const { return m_baseUrl; }

    // The client must outlive the task.
    QCoro::Task<QJsonObject> get(QString path, KeyValues query = {});

private:
    QUrl m_baseUrl;
    Options m_options;
    QNetworkAccessManager m_network;
};

} // namespace kiru
