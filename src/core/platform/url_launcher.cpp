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
    return scheme == QLatin1String("mailto") || scheme == QLatin1String("tel");
}

bool DesktopUrlLauncher::openUrl(const QUrl &url)
{
    if (!isLaunchable(url))
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace kiru
