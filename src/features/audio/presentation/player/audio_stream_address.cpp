#include "features/audio/presentation/player/audio_stream_address.h"

#include <QHostAddress>

#include "core/utils/media_url.h"

namespace kiru {

namespace {

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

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
    if (scheme == QLatin1String("http") && isLoopbackHost(url.host()) &&
        serviceBase.scheme() == QLatin1String("http") && isLoopbackHost(serviceBase.host()))
        return url;
    return std::nullopt;
}

} // namespace kiru
