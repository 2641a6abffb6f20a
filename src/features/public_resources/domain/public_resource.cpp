/*
 * Reads catalogue JSON into plain value types and turns those values back into request parameters,
 * in-app locations and display texts. Parsing a resource or a profile does not reject anything;
 * the caller checks the ids and the video id afterwards, while links are checked during parsing. A
 * filter has one central form, the ordered list from `query()`, from which its location is built
 * as well, so the request and the list's identity agree. A profile leads to its resources by
 * producing such a filter.
 */
#include "features/public_resources/domain/public_resource.h"

#include <QJsonArray>
#include <QRegularExpression>

#include "core/utils/json_parse.h"
#include "core/utils/optional_values.h"
#include "core/utils/value_text.h"

namespace kiru {

namespace {

QString textOf(const QJsonObject &json, const char *key)
{
    return asText(json.value(QLatin1String(key)));
}

} // namespace

// `isAuthor` selects the keys: `author_id` and `name` for authors, `subject_id` and `title` for
// books. It is also stored in the link, where `location()` uses it to choose the route.
QList<PublicResourceLink> PublicResourceLink::parse(const QJsonValue &value, bool isAuthor)
{
    QList<PublicResourceLink> links;
    if (!value.isArray())
        return links;
    const QJsonArray rows = value.toArray();
    for (const auto &row : rows) {
        if (!row.isObject())
            continue;
        const QJsonObject json = row.toObject();
        PublicResourceLink link;
        link.isAuthor = isAuthor;
        link.id = asIntOr(json.value(QLatin1String(isAuthor ? "author_id" : "subject_id")));
        link.name = textOf(json, isAuthor ? "name" : "title");
        // Both parts are needed, the id for the route and the name for the visible text. An entry
        // with id 0 or an empty name is left out without affecting its neighbours.
        if (link.id > 0 && !link.name.isEmpty())
            links.append(link);
    }
    return links;
}

QString PublicResourceLink::location() const
{
    return (isAuthor ? QStringLiteral("/authors/") : QStringLiteral("/book-community/subject/")) + QString::number(id);
}

// Fills the fields as they come, so a result may have an unusable `resourceId` or video id. Check
// both before showing it.
PublicResource PublicResource::fromJson(const QJsonObject &json)
{
    PublicResource resource;
    resource.resourceId = asIntOr(json.value(QLatin1String("resource_id")));
    resource.title = textOf(json, "title");
    resource.youtubeVideoId = textOf(json, "youtube_video_id");
    resource.description = textOf(json, "description");
    resource.resourceType = textOf(json, "resource_type");
    resource.language = textOf(json, "language");
    resource.recordedAt = textOf(json, "recorded_at");
    resource.thumbnailUrl = textOf(json, "thumbnail_url");
    // Stays optional, so a resource can name an organisation that has no page to open; the same
    // goes for the venue.
    resource.organizationId = asInt(json.value(QLatin1String("organization_id")));
    resource.organizationName = textOf(json, "organization_name");
    resource.venueId = asInt(json.value(QLatin1String("venue_id")));
    resource.venueName = textOf(json, "venue_name");
    resource.city = textOf(json, "city");
    resource.authors = PublicResourceLink::parse(json.value(QLatin1String("authors")), true);
    resource.books = PublicResourceLink::parse(json.value(QLatin1String("books")), false);
    return resource;
}

bool isValidVideoId(const QString &id)
{
    // Static, so the pattern is built once and not for every row. "abc_DEF-123" matches with its
    // eleven characters; ten characters, or a dot among them, do not.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{11}$"));
    return pattern.match(id).hasMatch();
}

bool PublicResource::hasValidVideoId() const
{
    return isValidVideoId(youtubeVideoId);
}

QString PublicResource::sourceLabel() const
{
    QStringList kept;
    for (const QString *part : {&organizationName, &venueName, &city}) {
        // Trimming only decides whether a part counts; the part itself is added unchanged. "Club",
        // a blank venue and "Oslo" give "Club · Oslo", and three blank parts give an empty text.
        if (!part->trimmed().isEmpty())
            kept.append(*part);
    }
    return kept.join(QStringLiteral(" · "));
}

// With `bookId` 5, `venueId` 0 and the search " war " the result is book_id=5 and search=war. The
// order is fixed, so equal filters give the same location.
KeyValues PublicResourceFilter::query() const
{
    KeyValues query;
    // Pointers to the members let one loop handle the five ids in this order. A new id filter
    // needs its own entry here, or it reaches neither the request nor the location.
    const std::pair<const char *, const std::optional<int> *> ids[] = {{"book_id", &bookId},
                                                                       {"author_id", &authorId},
                                                                       {"organization_id", &organizationId},
                                                                       {"venue_id", &venueId},
                                                                       {"subject_id", &subjectId}};
    for (const auto &[key, value] : ids) {
        // This test has to come first, because `**value` reads the optional without checking that
        // it holds a number.
        if (isPositive(*value))
            query.append({QString::fromLatin1(key), QString::number(**value)});
    }
    // A type without a positive id, or an id without a type, adds nothing.
    if (sourceType && isPositive(sourceId)) {
        query.append({QStringLiteral("source_type"), *sourceType});
        query.append({QStringLiteral("source_id"), QString::number(*sourceId)});
    }
    const QString trimmed = search.trimmed();
    if (!trimmed.isEmpty())
        query.append({QStringLiteral("search"), trimmed});
    return query;
}

QString PublicResourceFilter::location() const
{
    const QString encoded = encodeQuery(query());
    // An unfiltered list has no trailing "?", so it has just one location.
    return encoded.isEmpty() ? QStringLiteral("/resources") : QStringLiteral("/resources?") + encoded;
}

PublicResourceFilter PublicResourceFilter::withSearch(const QString &text) const
{
    PublicResourceFilter copy = *this;
    // Trimmed here as well as in `query()`, so that filters differing only in outer blanks compare
    // equal. An empty text removes the search and keeps the rest.
    copy.search = text.trimmed();
    return copy;
}

PublicResourceProfile PublicResourceProfile::fromJson(const QJsonObject &json, bool isVenue)
{
    PublicResourceProfile profile;
    // Comes from the caller and not from the JSON. It decides which id key is read next, so it
    // must match the kind of profile that was requested.
    profile.isVenue = isVenue;
    profile.id = asIntOr(json.value(QLatin1String(isVenue ? "venue_id" : "organization_id")));
    profile.name = textOf(json, "name");
    profile.type = textOf(json, "type");
    profile.description = textOf(json, "description");
    profile.channelUrl = textOf(json, "channel_url");
    profile.city = textOf(json, "city");
    profile.address = textOf(json, "address");
    profile.logoUrl = textOf(json, "logo_url");
    profile.googleMapsLink = textOf(json, "google_maps_link");
    profile.parentVenueId = asInt(json.value(QLatin1String("parent_venue_id")));
    profile.parentName = textOf(json, "parent_name");
    return profile;
}

PublicResourceFilter PublicResourceProfile::filter() const
{
    PublicResourceFilter filter;
    if (isVenue)
        filter.venueId = id;
    else
        filter.organizationId = id;
    return filter;
}

QString PublicResourceProfile::location() const
{
    return (isVenue ? QStringLiteral("/resources/venues/") : QStringLiteral("/resources/organizations/")) +
           QString::number(id);
}

QString PublicResourceProfile::typeLabel() const
{
    // `replace` changes the string in place, so it works on a copy and `type` keeps its
    // underscores.
    QString label = type;
    return label.replace(QLatin1Char('_'), QLatin1Char(' '));
}

} // namespace kiru
