#include "features/audio/presentation/player/audio_stream_address.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <qcoro/qcorosignal.h>

#include "core/network/api_client.h"
#include "core/network/reply_ptr.h"
#include "core/utils/media_url.h"
#include "features/audio/presentation/player/audio_stream_relay.h"

namespace kiru {

namespace {

constexpr int kMaxStreamRedirects = 5;
constexpr int kRedirectCheckTimeoutMs = 10'000;

} // namespace

std::optional<QUrl> playableStreamUrl(const QString &address, const QUrl &serviceBase)
{
    const QString text = address.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    if (url.scheme().isEmpty()) {
        // A path of the web service ("/media/x.mp3", "audio/x.mp3").
        if (text.startsWith(QLatin1String("//")))
            return std::nullopt;
        url = QUrl(resolveMediaUrl(
                       text, serviceBase.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash)),
                   QUrl::StrictMode);
        if (!url.isValid())
            return std::nullopt;
    }
    const QString scheme = url.scheme().toLower();
    if (url.host().isEmpty() || !url.userInfo().isEmpty())
        return std::nullopt;
    if (scheme == QLatin1String("https"))
        return url;
    // Plain http only where the whole build talks to a loopback service (the
    // sample service): elsewhere a local program could feed the player, and
    // the web service itself is https.
    if (scheme == QLatin1String("http") && ApiClient::isLoopbackHost(url.host()) &&
        serviceBase.scheme() == QLatin1String("http") && ApiClient::isLoopbackHost(serviceBase.host()))
        return url;
    return std::nullopt;
}

QCoro::Task<std::optional<QUrl>> sameOriginStreamUrl(QUrl url)
{
    // Owned here, not by the player: the player may close while this waits.
    QNetworkAccessManager network;
    const QUrl origin = url;
    for (int hop = 0; hop <= kMaxStreamRedirects; ++hop) {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setTransferTimeout(kRedirectCheckTimeoutMs);
        const ReplyPtr reply(network.head(request));
        if (!reply->isFinished())
            co_await qCoro(reply.get(), &QNetworkReply::finished);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        if (status < 300 || status >= 400 || location.isEmpty())
            co_return url;
        const QUrl next = url.resolved(location);
        if (!next.isValid() || !sameStreamOrigin(next, origin))
            co_return std::nullopt;
        url = next;
    }
    // Redirects without end lead nowhere playable.
    co_return std::nullopt;
}

} // namespace kiru
