/*
 * Reads sections, flags and the identity block out of a stored JSON reply, and merges further
 * pages into it. Nothing is parsed up front: each reader walks down from the root, and a missing
 * or wrongly typed step becomes an empty object or array instead of an error. `withPage` returns a
 * new reply and leaves this one as it was.
 */
#include "features/connections/domain/connected_content_reply.h"

#include <QJsonArray>

#include "core/utils/json_parse.h"

namespace kiru {

namespace {

const QLatin1String kSections("sections");
const QLatin1String kUnavailable("unavailable");
const QLatin1String kItems("items");

// Drops nulls but keeps strings, numbers and other values; a value that is not an array gives an
// empty one.
QJsonArray nonNull(const QJsonValue &items)
{
    QJsonArray kept;
    for (const auto &item : items.toArray()) {
        if (!item.isNull() && !item.isUndefined())
            kept.append(item);
    }
    return kept;
}

} // namespace

// Tests for the key alone, so a section whose value is null still counts; `sectionOf` is stricter
// and wants an object.
bool ConnectedContentReply::hasSection(const QString &key) const
{
    return m_json.value(kSections).toObject().contains(key);
}

std::optional<QJsonObject> ConnectedContentReply::sectionOf(const QJsonObject &reply, const QString &key)
{
    const QJsonValue section = reply.value(kSections).toObject().value(key);
    if (!section.isObject())
        return std::nullopt;
    return section.toObject();
}

QList<QJsonObject> ConnectedContentReply::items(const QString &key) const
{
    QList<QJsonObject> result;
    const QJsonValue items = m_json.value(kSections).toObject().value(key).toObject().value(kItems);
    for (const auto &item : items.toArray()) {
        if (item.isObject())
            result.append(item.toObject());
    }
    return result;
}

// Accepts a JSON boolean only: 1 or "true" reads as false.
bool ConnectedContentReply::hasMore(const QString &key) const
{
    const QJsonValue flag = m_json.value(kSections).toObject().value(key).toObject().value(QLatin1String("has_more"));
    return flag.isBool() && flag.toBool();
}

bool ConnectedContentReply::isUnavailable(const QString &key) const
{
    return m_json.value(kUnavailable).toArray().contains(QJsonValue(key));
}

// A value that is present but not an object gives no identity at all, while an object with missing
// fields still gives one.
std::optional<ConnectedContentIdentity> ConnectedContentReply::identity() const
{
    const QJsonValue value = m_json.value(QLatin1String("identity"));
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    return ConnectedContentIdentity{
        asText(object.value(QLatin1String("label"))), asText(object.value(QLatin1String("kind"))),
        asInt(object.value(QLatin1String("author_id"))), asText(object.value(QLatin1String("author_name")))};
}

// Old items [a, null, b] and a page with [c] give [a, b, c]. Duplicates are not removed, and
// `has_more` comes from the page, so it describes what follows the merged list.
ConnectedContentReply ConnectedContentReply::withPage(const QString &key, const QJsonObject &pageSection) const
{
    QJsonArray merged = nonNull(m_json.value(kSections).toObject().value(key).toObject().value(kItems));
    for (const auto &item : nonNull(pageSection.value(kItems)))
        merged.append(item);
    // Starts from the page's section so that its other fields win, then overwrites the items with
    // the merged list.
    QJsonObject section = pageSection;
    section.insert(kItems, merged);

    // QJsonObject hands out copies, so the changed section has to be put back into `sections`, and
    // that back into the root.
    QJsonObject json = m_json;
    QJsonObject sections = json.value(kSections).toObject();
    sections.insert(key, section);
    json.insert(kSections, sections);
    QJsonArray unavailable;
    for (const auto &entry : json.value(kUnavailable).toArray()) {
        if (entry != QJsonValue(key))
            unavailable.append(entry);
    }
    // Written back only where the key already existed, so a reply without `unavailable` does not
    // gain one.
    if (json.contains(kUnavailable))
        json.insert(kUnavailable, unavailable);
    return ConnectedContentReply(std::move(json));
}

} // namespace kiru
