/*
 * Filters what is handed to the desktop. openUrl and openLocalFile ask the matching static check
 * first, and return false without calling QDesktopServices when it refuses.
 */
#include "core/platform/url_launcher.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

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

bool UrlLauncher::isOpenableLocalFile(const QString &path)
{
    const QFileInfo file(path);
    // The suffix is what follows the last dot: "a.pdf.exe" gives "exe" and is refused, while
    // "A.PDF" passes.
    return QDir::isAbsolutePath(path) && file.isFile() &&
           file.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
}

bool DesktopUrlLauncher::openLocalFile(const QString &path)
{
    if (!isOpenableLocalFile(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

bool DesktopUrlLauncher::openUrl(const QUrl &url)
{
    if (!isLaunchable(url))
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace kiru
