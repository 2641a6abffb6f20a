/*
 * Builds page addresses on the configured base address and share links on fixed ones. Whatever
 * goes into a share link is percent-encoded first, so a "?" or "&" inside a page address cannot
 * end or split the link's own parameter.
 */
#include "core/utils/public_urls.h"

#include "core/constants/app_config.h"
#include "core/utils/value_text.h"

namespace kiru {

QString bookPublicUrl(int id)
{
    return AppConfig::apiBaseUrl() + QStringLiteral("/book?id=") + QString::number(id);
}

QString reviewPublicUrl(int id)
{
    return AppConfig::apiBaseUrl() + QStringLiteral("/review?id=") + QString::number(id);
}

QString facebookShareUrl(const QString &pageUrl)
{
    return QLatin1String(AppConfig::kFacebookShareBase) + QStringLiteral("?u=") + encodeUriComponent(pageUrl);
}

// Both parts are encoded separately; the joining "&text=" must stay unencoded to be read as a
// separator.
QString telegramShareUrl(const QString &pageUrl, const QString &text)
{
    return QLatin1String(AppConfig::kTelegramShareBase) + QStringLiteral("?url=") + encodeUriComponent(pageUrl) +
           QStringLiteral("&text=") + encodeUriComponent(text);
}

QString whatsappShareUrl(const QString &text)
{
    return QLatin1String(AppConfig::kWhatsappShareBase) + QStringLiteral("?text=") + encodeUriComponent(text);
}

} // namespace kiru
