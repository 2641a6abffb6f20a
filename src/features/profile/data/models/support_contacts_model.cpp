/*
 * Turns the support-contact reply into a SupportContactsUpdate, with trimmed texts and an optional
 * id. The id has its own function, which can be called without reading the rest.
 */
#include "features/profile/data/models/support_contacts_model.h"

#include <cmath>
#include <limits>

#include "core/utils/json_parse.h"

namespace kiru {

namespace {

// A contact value as text, trimmed; blank when missing.
QString contactText(const QJsonObject &reply, QLatin1String key)
{
    return asText(reply.value(key)).trimmed();
}

} // namespace

SupportContactsUpdate SupportContactsModel::fromJson(const QJsonObject &reply)
{
    return {contactText(reply, QLatin1String("email")), contactText(reply, QLatin1String("phone")),
            contactText(reply, QLatin1String("telegram_url")), supportUserIdOf(reply)};
}

std::optional<int> supportUserIdOf(const QJsonObject &reply)
{
    const QJsonValue value = reply.value(QLatin1String("support_user_id"));
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Checked before the cast, which is undefined outside int's range. 42.0 gives 42; NaN
        // fails the first comparison and infinity a range test.
        if (number == std::trunc(number) && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max())
            return static_cast<int>(number);
    }
    // Numbers that failed the check above pass this line and get a last try as text.
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const int id = asText(value).toInt(&ok, 10);
    return ok ? std::optional<int>(id) : std::nullopt;
}

} // namespace kiru
