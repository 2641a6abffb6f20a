#include "core/platform/url_launcher.h"

#include <QDesktopServices>

namespace kiru {

bool UrlLauncher::isLaunchable(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https") || scheme == QLatin1String("http"))
        return !url.host().isEmpty();
    // sms: opens the messaging app with a seller's or buyer's number.
    return scheme == QLatin1String("mailto") || scheme == QLatin1String("tel") || scheme == QLatin1String("sms");
}

bool DesktopUrlLauncher::openUrl(const QUrl &url)
{
    if (!isLaunchable(url))
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace kiru
