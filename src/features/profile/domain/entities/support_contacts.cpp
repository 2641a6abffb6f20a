#include "features/profile/domain/entities/support_contacts.h"

#include <QUrl>
#include <cmath>
#include <limits>

#include "core/constants/app_config.h"
#include "core/utils/json_parse.h"

namespace kiru {

namespace {

// A contact value as text, trimmed; blank when missing.
QString contactText(const QJsonObject &reply, QLatin1String key)
{
    return asText(reply.value(key)).trimmed();
}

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

SupportContacts SupportContacts::withReply(const QJsonObject &reply) const
{
    if (reply.value(QLatin1String("success")) != QJsonValue(true))
        return *this;
    SupportContacts next = *this;
    if (const QString email = contactText(reply, QLatin1String("email")); !email.isEmpty())
        next.email = email;
    if (const QString phone = contactText(reply, QLatin1String("phone")); !phone.isEmpty())
        next.phone = phone;
    // The address is handed to the system as it stands: only a web page.
    if (const QString telegram = contactText(reply, QLatin1String("telegram_url")); isHttpsAddress(telegram))
        next.telegramUrl = telegram;
    next.supportUserId = supportUserIdOf(reply);
    return next;
}

std::optional<int> supportUserIdOf(const QJsonObject &reply)
{
    const QJsonValue value = reply.value(QLatin1String("support_user_id"));
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (number == std::trunc(number) && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max())
            return static_cast<int>(number);
    }
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const int id = asText(value).toInt(&ok, 10);
    return ok ? std::optional<int>(id) : std::nullopt;
}

} // namespace kiru
