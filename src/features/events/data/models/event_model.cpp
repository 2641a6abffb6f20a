/*
 * Maps the web service's JSON to event entities and category names, tolerating alternative key
 * names. Helpers in the unnamed namespace settle the fields that have several possible keys, and
 * parseEvent fills the entity from them and from single keys. Category parsing falls back to a
 * fixed list, which the data source also uses directly.
 */
#include "features/events/data/models/event_model.h"

#include <QLatin1String>

#include "core/utils/json_parse.h"
#include "core/utils/media_url.h"
#include "features/community/data/datasources/community_reply.h"

namespace kiru {

namespace {

// The first of the keys that is present and not null.
QJsonValue firstPresentEventValue(const QJsonObject &object, std::initializer_list<const char *> keys)
{
    // The order of the keys is their priority. An empty string counts as present and ends the
    // search, so later keys are not tried.
    for (const char *key : keys) {
        QJsonValue value = object.value(QLatin1String(key));
        if (!value.isUndefined() && !value.isNull())
            return value;
    }
    return {};
}

std::optional<QString> eventLocationOf(const QJsonObject &object)
{
    const QJsonValue value = firstPresentEventValue(object, {"location", "venue_address", "venue"});
    if (value.isUndefined())
        return std::nullopt;
    const QString text = asText(value);
    // Trimming only decides whether the text is blank; the text itself is returned with its
    // spaces. With a blank `location` and a `venue` of "Hall" the result is no location, because
    // the search stopped at `location`.
    return text.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// The emptiness test comes after the URL is resolved, so the entity holds either a non-empty URL
// or none.
std::optional<QString> eventImageOf(const QJsonObject &object)
{
    const QJsonValue value = firstPresentEventValue(object, {"image_url", "image_path", "cover_image"});
    const QString url = resolveMediaUrl(asText(value));
    return url.isEmpty() ? std::nullopt : std::optional<QString>(url);
}

} // namespace

EventEntity parseEvent(const QJsonObject &object)
{
    EventEntity event;
    event.eventId = asIntOr(object.value(QLatin1String("event_id")));
    event.userId = asIntOr(object.value(QLatin1String("user_id")));
    event.title = asText(object.value(QLatin1String("title")));
    event.eventDate = asTextOrNull(object.value(QLatin1String("event_date")));
    event.eventEndDate = asTextOrNull(object.value(QLatin1String("event_end_date")));
    event.isOnline = communityIsTruthy(object.value(QLatin1String("is_online")));
    event.city = asTextOrNull(object.value(QLatin1String("city")));
    event.location = eventLocationOf(object);
    event.isFree = communityIsTruthy(object.value(QLatin1String("is_free")));
    event.ticketPrice = asDouble(object.value(QLatin1String("ticket_price")));
    event.registeredCount = asInt(object.value(QLatin1String("registered_count")));
    event.imageUrl = eventImageOf(object);
    event.description = asTextOrNull(object.value(QLatin1String("description")));
    event.category = asTextOrNull(communityValueOf(object, QLatin1String("category"), QLatin1String("category_name")));
    event.approvalStatus = asTextOrNull(object.value(QLatin1String("approval_status")));
    // Two keys may carry the attendance flag, and one truthy value is enough even if the other
    // says no.
    event.isRegistered = communityIsTruthy(object.value(QLatin1String("user_registered"))) ||
                         communityIsTruthy(object.value(QLatin1String("is_registered")));
    return event;
}

const QStringList &defaultEventCategories()
{
    // A function-local static is built once, on first use, and lives on, so the returned reference
    // stays valid for callers.
    static const QStringList categories{QStringLiteral("General"), QStringLiteral("Workshop"), QStringLiteral("Meetup"),
                                        QStringLiteral("Book Fair")};
    return categories;
}

QStringList eventCategoriesOf(const QJsonObject &reply)
{
    QStringList names;
    for (const QJsonObject &item : communityItemList(reply.value(QLatin1String("categories")))) {
        // Trimming comes before the blank test: names of " Workshop ", " " and "Meetup" give
        // "Workshop" and "Meetup".
        const QString name =
            asText(communityValueOf(item, QLatin1String("category_name"), QLatin1String("name"))).trimmed();
        if (!name.isEmpty())
            names.append(name);
    }
    // Makes sure the result has at least one name, whether the list was missing, empty or held
    // only blanks.
    return names.isEmpty() ? defaultEventCategories() : names;
}

} // namespace kiru
