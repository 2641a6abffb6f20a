/*
 * Builds watch-page addresses and opens outside addresses, with one check in front of the browser
 * and one snack bar for all failures.
 */
#include "features/public_resources/presentation/widgets/resource_player_support.h"

#include <QUrlQuery>

#include "core/constants/app_config.h"
#include "core/widgets/outside_address.h"
#include "core/widgets/snack_bar.h"

namespace kiru {

QUrl resourceWatchPageUrl(const QString &videoId)
{
    QUrl url(QString::fromLatin1(AppConfig::kVideoWatchPageBase));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("v"), videoId);
    url.setQuery(query);
    return url;
}

bool isSafeResourceAddress(const QUrl &url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty() && url.userInfo().isEmpty();
}

void openResourceAddress(QWidget *context, const QString &address, const QString &failureText)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    // The order matters: the address reaches the system only after the check passes, and a false
    // from either call falls through to the snack bar.
    if (isSafeResourceAddress(url) && openOutsideAddress(url))
        return;
    if (context)
        showSnackBar(context, failureText, kSnackBarDefaultMs);
}

} // namespace kiru
