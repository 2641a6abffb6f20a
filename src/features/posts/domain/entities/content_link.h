#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

#include "core/utils/key_values.h"

namespace kiru {

// A post's tie to an author ("author") or to one book listing ("book").
// Links with the same key are the same link.
struct ContentLink {
    QString kind;
    QString label;
    QString authorName;
    QString format;
    // The app path that opens the linked page; empty when the web service
    // gave none or gave anything but a path of this app.
    QString location;
    std::optional<int> authorId;
    std::optional<int> sourceId;
    std::optional<QString> sourceType;

    // "author:<id>" for an author, "<source type>:<source id>" otherwise; an
    // absent value is written as "null".
    QString key() const;
    bool hasLocation() const { return !location.isEmpty(); }

    // Reads one link object: texts absent or null are empty, ids are the
    // decimal integer their text form spells (else none).
    static ContentLink fromJson(const QJsonObject &object);
    // Every object of a JSON array, in order; anything but an array gives
    // no links. Never fails.
    static QList<ContentLink> parse(const QJsonValue &value);
    // The ids the web service needs to restore the link, in this order:
    // `kind`, then `author_id` for an author or `source_type` and
    // `source_id` for a book (null when absent).
    KeyValues toJson() const;
    // The compact JSON text of a list of links, "[]" for none.
    static QByteArray listJsonText(const QList<ContentLink> &links);

    bool operator==(const ContentLink &) const = default;
};

} // namespace kiru
