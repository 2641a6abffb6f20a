/*
 * Builds a UserModel from the user object of a reply. Missing or unusable fields do not raise an
 * error: they end as 0, false, an empty text or no value, depending on the field.
 */
#include "features/auth/data/models/user_model.h"

#include "core/utils/json_parse.h"
#include "core/utils/media_url.h"

namespace kiru {

namespace {

// The numbers 1 and 1.0 count as true; 2, the text "1", null and a missing key are all false.
bool strictFlag(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    return value.isDouble() && value.toDouble() == 1.0;
}

// The preferred key unless it is absent or null, then the fallback key;
// trimmed, and an empty result counts as absent.
std::optional<QString> locationText(const QJsonObject &json, QLatin1String preferred, QLatin1String fallback)
{
    // Only an absent or null preferred key leads to the fallback. With "location_city" set to ""
    // and "city" set to "Oslo" the result is no value, not "Oslo".
    QJsonValue value = json.value(preferred);
    if (value.isUndefined() || value.isNull())
        value = json.value(fallback);
    const QString text = asText(value).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

UserModel UserModel::fromJson(const QJsonObject &json)
{
    UserModel model;
    model.userId = asIntOr(json.value(QLatin1String("user_id")), 0);
    model.email = asText(json.value(QLatin1String("email")));
    model.fullName = asText(json.value(QLatin1String("full_name")));
    model.phone = asTextOrNull(json.value(QLatin1String("phone")));
    const QString image = resolveMediaUrl(asText(json.value(QLatin1String("profile_image"))));
    // Left unset rather than set to an empty text, so having a value means there is an address to
    // load.
    if (!image.isEmpty())
        model.profileImage = image;
    model.city = locationText(json, QLatin1String("location_city"), QLatin1String("city"));
    // The fallback for the area is the key "address", not "area".
    model.area = locationText(json, QLatin1String("location_area"), QLatin1String("address"));
    model.isEmailVerified = strictFlag(json.value(QLatin1String("is_email_verified")));
    model.isPhoneVerified = strictFlag(json.value(QLatin1String("is_phone_verified")));
    model.isAdmin = strictFlag(json.value(QLatin1String("is_admin")));
    model.isAuthor = strictFlag(json.value(QLatin1String("is_author")));
    model.canListRentalBooks = strictFlag(json.value(QLatin1String("can_list_rental_books")));
    model.needsProfile = strictFlag(json.value(QLatin1String("needs_profile")));
    return model;
}

} // namespace kiru
