/*
 * Builds an application entity from a JSON object, reading it key by key through one small lookup
 * helper. The texts go into the entity unchecked; only the id is converted, with a fallback that
 * cannot fail.
 */
#include "features/author_registration/data/models/author_registration_model.h"

#include <QJsonValue>
#include <QLatin1String>

#include "core/utils/json_parse.h"

namespace kiru {

AuthorRegistrationEntity AuthorRegistrationModel::fromJson(const QJsonObject &json)
{
    const auto text = [&json](const char *key) { return asText(json.value(QLatin1String(key))); };
    AuthorRegistrationEntity entity;
    // The id as text, "0" when absent; anything that is no whole number is 0.
    const QString id = text("registration_id");
    // A number too large for int fails as well: "12" gives 12, while "3000000000" leaves idOk
    // false and the id 0.
    bool idOk = false;
    const int parsedId = (id.isEmpty() ? QStringLiteral("0") : id).toInt(&idOk);
    entity.registrationId = idOk ? parsedId : 0;
    entity.status = text("status");
    entity.fullName = text("full_name");
    entity.penName = text("pen_name");
    entity.email = text("email");
    entity.phone = text("phone");
    entity.bio = text("bio");
    entity.website = text("website");
    entity.socialMedia = text("social_media");
    entity.idType = text("id_type");
    // Kept optional, unlike the other texts, as the page's rejection text tests for notes before
    // quoting them.
    entity.adminNotes = asTextOrNull(json.value(QLatin1String("admin_notes")));
    entity.createdAt = text("created_at");
    return entity;
}

} // namespace kiru
