#include "core/network/public_json_client.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorosignal.h>

#include "core/network/answered_reply.h"
#include "core/network/api_client.h"
#include "core/network/reply_ptr.h"
#include "core/network/reply_timeout_watch.h"
#include "core/network/request_error.h"
#include "core/utils/value_text.h"

namespace kiru {

PublicJsonClient::PublicJsonClient(QUrl baseUrl, Options options) : m_baseUrl(std::move(baseUrl)), m_options(options)
{
    m_network.setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

QCoro::Task<QJsonObject> PublicJsonClient::get(QString path, KeyValues query)
{
    QUrl url(m_baseUrl.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash) + path);
    const QString encoded = encodeQuery(query);
    if (!encoded.isEmpty())
        url.setQuery(encoded);

    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json");
    ReplyPtr reply(m_network.get(request));
    ReplyTimeoutWatch watch(reply.get(), m_options.connectTimeoutMs, m_options.receiveTimeoutMs);
    if (!reply->isFinished())
        co_await qCoro(reply.get(), &QNetworkReply::finished);

    ApiResponse response = answeredReply(*reply, watch);
    if (response.statusCode < 200 || response.statusCode > 299) {
        const QString message = QStringLiteral("The request failed (status %1).").arg(response.statusCode);
        throw RequestError(RequestError::Kind::BadResponse, message, std::move(response));
    }
    co_return ApiClient::decodeJsonMap(response.body);
}

} // namespace kiru
