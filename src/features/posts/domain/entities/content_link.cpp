/*
 * Reads the links of a post from JSON, gives them a key for comparison and writes them back.
 * Reading goes from parse through fromJson for each object; writing goes from listJsonText through
 * toJson for each link. The two are not mirror images: only the kind and the ids are written,
 * while label, author name, format and location are for display and navigation.
 */
#include "features/posts/domain/entities/content_link.h"

#include <QJsonArray>
#include <QVariant>
#include <QVariantList>

#include "core/navigation/app_paths.h"
#include "core/utils/json_parse.h"
#include "core/utils/value_text.h"

namespace kiru {

namespace {

// The decimal integer a value's text form spells: "15" and 15 both give 15,
// "15a", 15.5, null and an absent key give none.
std::optional<int> contentLinkId(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    bool ok = false;
    // A number too large for an int fails the conversion as well, so "3000000000" gives none.
    const int id = asText(value).toInt(&ok, 10);
    return ok ? std::optional<int>(id) : std::nullopt;
}

// A location counts only when it opens a page of this app; an address of
// another host or any other text is no location.
QString contentLinkLocation(const QJsonValue &value)
{
    const QString location = asText(value);
    return isInAppLocation(location) ? location : QString();
}

QString contentLinkKeyPart(const std::optional<int> &value)
{
    return value ? QString::number(*value) : QStringLiteral("null");
}

// An invalid QVariant stands for null, which keeps a missing id apart from an id of 0.
QVariant contentLinkJsonId(const std::optional<int> &value)
{
    return value ? QVariant(*value) : QVariant();
}

} // namespace

QString ContentLink::key() const
{
    // Only the kind "author" uses the author id; any other kind is keyed by its source. An author
    // with id 5 gives "author:5", and a source type "listing" with id 12 gives "listing:12".
    if (kind == QLatin1String("author"))
        return QStringLiteral("author:") + contentLinkKeyPart(authorId);
    return sourceType.value_or(QStringLiteral("null")) + QLatin1Char(':') + contentLinkKeyPart(sourceId);
}

ContentLink ContentLink::fromJson(const QJsonObject &object)
{
    ContentLink link;
    link.kind = asText(object.value(QLatin1String("kind")));
    link.label = asText(object.value(QLatin1String("label")));
    link.authorName = asText(object.value(QLatin1String("author_name")));
    link.format = asText(object.value(QLatin1String("format")));
    link.location = contentLinkLocation(object.value(QLatin1String("location")));
    link.authorId = contentLinkId(object.value(QLatin1String("author_id")));
    link.sourceId = contentLinkId(object.value(QLatin1String("source_id")));
    link.sourceType = asTextOrNull(object.value(QLatin1String("source_type")));
    return link;
}

QList<ContentLink> ContentLink::parse(const QJsonValue &value)
{
    QList<ContentLink> links;
    // A text that holds a JSON array is still a text: it is not decoded and gives no links.
    if (!value.isArray())
        return links;
    const QJsonArray items = value.toArray();
    for (const QJsonValue item : items) {
        if (item.isObject())
            links.append(fromJson(item.toObject()));
    }
    return links;
}

KeyValues ContentLink::toJson() const
{
    // The kind comes first for each link. A kind other than the two below is written with nothing
    // but its name.
    KeyValues json{{QStringLiteral("kind"), kind}};
    if (kind == QLatin1String("author")) {
        json.append({QStringLiteral("author_id"), contentLinkJsonId(authorId)});
    } else if (kind == QLatin1String("book")) {
        json.append({QStringLiteral("source_type"), sourceType ? QVariant(*sourceType) : QVariant()});
        json.append({QStringLiteral("source_id"), contentLinkJsonId(sourceId)});
    }
    return json;
}

QByteArray ContentLink::listJsonText(const QList<ContentLink> &links)
{
    QVariantList items;
    items.reserve(links.size());
    for (const ContentLink &link : links)
        items.append(QVariant::fromValue(link.toJson()));
    return writeJsonValue(items);
}

} // namespace kiru
