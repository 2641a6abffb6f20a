/*
 * Fetches one JSON object per call: it builds the address, sends the GET, waits for the body under
 * a time-out watch, checks the status and only then decodes.
 */
#include "core/network/public_json_client.h"

#include <QNetworkReply>
#include <QNetworkRequest>

#include "core/network/answered_reply.h"
#include "core/network/reply_intake.h"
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
    // The base loses its trailing slash and the path is appended as it is, so `path` must begin
    // with "/".
    QUrl url(m_baseUrl.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash) + path);
    const QString encoded = encodeQuery(query);
    if (!encoded.isEmpty())
        url.setQuery(encoded);

    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json");
    ReplyPtr reply(m_network.get(request));
    ReplyTimeoutWatch watch(reply.get(), m_options.connectTimeoutMs, m_options.receiveTimeoutMs);
    ReplyIntake intake(*reply, {}, m_options.maxReplyBytes);
    watch.setStop([&intake] { intake.stop(ReplyEnd::Reason::TimedOut); });
    co_await intake.untilFinished();

    // A time-out ends the wait above without throwing, so the watch is handed on here together
    // with the body.
    ApiResponse response = answeredReply(*reply, watch, intake.kept());
    if (response.statusCode < 200 || response.statusCode > 299) {
        // The text is built first because the response is moved into the error on the next line.
        const QString message = QStringLiteral("The request failed (status %1).").arg(response.statusCode);
        throw RequestError(RequestError::Kind::BadResponse, message, std::move(response));
    }
    const QByteArray bytes = response.body.toByteArray();
    response.body.clear();
    const JsonBodyDecoding decoded = co_await decodeJsonBody(bytes);
    // decodeJsonBody reports an unreadable body as a value, which becomes an exception again here.
    if (!decoded.object)
        throw FormatError(decoded.problem);
    co_return *decoded.object;
}

} // namespace kiru
