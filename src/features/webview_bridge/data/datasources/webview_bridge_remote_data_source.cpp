/*
 * Turns a path on the website into an address for the system browser. A guest gets the plain page;
 * a signed-in user gets a hand-off address holding both the token and the page to show next,
 * unless a PDF lookup supplies a ready stream address. Both builders join paths through
 * siteAddress, so they share the API client's base URL.
 */
#include "features/webview_bridge/data/datasources/webview_bridge_remote_data_source.h"

#include "core/navigation/app_location.h"
#include "core/navigation/route_args.h"
#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "core/network/reply_envelope.h"
#include "core/utils/json_parse.h"

namespace kiru {

namespace {
QString withLeadingSlash(const QString &path)
{
    return path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
}

// Matches anywhere in the path and by exact case, so "/books/read-pdf.php" counts.
bool isPdfReadingPage(const QString &path)
{
    return path.contains(QLatin1String("stream-pdf")) || path.contains(QLatin1String("read-pdf"));
}
} // namespace

WebviewBridgeRemoteDataSource::WebviewBridgeRemoteDataSource(std::shared_ptr<ApiClient> apiClient)
    : m_apiClient(std::move(apiClient))
{
}

QCoro::Task<std::optional<QString>> WebviewBridgeRemoteDataSource::getAccessToken()
{
    // The coroutine's own share keeps the client alive while suspended, even if this data source
    // is destroyed meanwhile.
    const std::shared_ptr<ApiClient> api = m_apiClient;
    co_return co_await api->getToken();
}

QString WebviewBridgeRemoteDataSource::siteAddress(const QString &pathAndQuery) const
{
    QString base = m_apiClient->baseUrl().toString(QUrl::FullyEncoded);
    // Callers pass a path with a leading slash, so the base must end without one: "/" joined to
    // "/books" gives one slash, not two.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + pathAndQuery;
}

QUrl WebviewBridgeRemoteDataSource::buildGuestLoadUri(const QString &path) const
{
    return QUrl(siteAddress(withLeadingSlash(path)), QUrl::TolerantMode);
}

// Token and path are taken by value, so they live in the coroutine and stay valid after the
// caller's strings are gone.
QCoro::Task<QUrl> WebviewBridgeRemoteDataSource::resolveAuthenticatedLoadUri(QString token, QString path)
{
    const std::shared_ptr<ApiClient> api = m_apiClient;
    // The hand-off address carries the token: only ever over https (or to
    // the sample service on this machine).
    if (!ApiClient::isAcceptableBaseUrl(api->baseUrl()))
        throw AppException(QStringLiteral("The session cannot be handed over safely."));
    QString target = withLeadingSlash(path);
    const AppLocation location = AppLocation::parse(target);
    // A location without an id is parsed as empty text; with no id above 0, the page takes the
    // ordinary hand-off below.
    const std::optional<int> pdfId = parseRouteInt(location.query(QStringLiteral("id")).value_or(QString()));
    if (isPdfReadingPage(location.path()) && pdfId && *pdfId > 0) {
        // Named first: GCC 12 cannot keep these temporaries across the suspension.
        const QString endpoint = QStringLiteral("/api/pdf-stream-url.php");
        const KeyValues query = {{QStringLiteral("id"), *pdfId}};
        const ApiResponse response = co_await api->get(endpoint, query);
        const QJsonObject body = ApiClient::asMap(response);
        if (!isSuccessful(body)) {
            const QString message = asText(body.value(QStringLiteral("message")));
            throw AppException(message.isEmpty() ? QStringLiteral("PDF access denied") : message);
        }
        // A bridge address wins and is returned as it came, without the hand-off. Otherwise a
        // stream path replaces the target, and with neither the original page stays.
        const QString bridgeUrl = asText(body.value(QStringLiteral("stream_bridge_url")));
        if (!bridgeUrl.isEmpty())
            co_return QUrl(bridgeUrl, QUrl::TolerantMode);
        const QString streamPath = asText(body.value(QStringLiteral("stream_path")));
        if (!streamPath.isEmpty())
            target = withLeadingSlash(streamPath);
    }
    // Unencoded, the & in "/a?x=1&y=2" would cut the redirect short at "/a?x=1". Both values go in
    // through one arg call, since chained calls could take a "%2F" in the encoded token for the
    // placeholder %2.
    const QString handOff = QStringLiteral("/api/mobile-session.php?access_token=%1&redirect=%2")
                                .arg(encodeQueryComponent(token), encodeQueryComponent(target));
    co_return QUrl(siteAddress(handOff), QUrl::StrictMode);
}

} // namespace kiru
