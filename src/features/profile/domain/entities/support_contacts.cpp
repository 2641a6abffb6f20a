/*
 * Supplies the contacts built into the app and merges in what the web service names, giving a new
 * value each time.
 */
#include "features/profile/domain/entities/support_contacts.h"

#include <QUrl>

#include "core/constants/app_config.h"

namespace kiru {

namespace {

// Needs a host and refuses user info, the part before an "@" in front of the host. QUrl lowercases
// the scheme, so "HTTPS" passes too. An empty text is not a valid QUrl, so a blank address fails
// here without a test of its own.
bool isHttpsAddress(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty() && url.userInfo().isEmpty();
}

} // namespace

SupportContacts SupportContacts::builtIn()
{
    return {QString::fromLatin1(AppConfig::kSupportEmail), QString::fromLatin1(AppConfig::kSupportPhone),
            QString::fromLatin1(AppConfig::kSupportTelegramUrl), std::nullopt};
}

QString SupportContacts::builtInTelegramHandle()
{
    return QLatin1Char('@') + QString::fromLatin1(AppConfig::kSupportTelegramHandle);
}

SupportContacts SupportContacts::withUpdate(const SupportContactsUpdate &update) const
{
    SupportContacts next = *this;
    if (!update.email.isEmpty())
        next.email = update.email;
    if (!update.phone.isEmpty())
        next.phone = update.phone;
    // The address is handed to the system as it stands: only a web page.
    if (isHttpsAddress(update.telegramUrl))
        next.telegramUrl = update.telegramUrl;
    // Unlike the texts, this is copied even when unset, which drops an id held before.
    next.supportUserId = update.supportUserId;
    return next;
}

} // namespace kiru
