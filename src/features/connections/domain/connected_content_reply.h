#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace kiru {

// The identity block of a hub: its title and, for a book, its author.
struct ConnectedContentIdentity {
    QString label;
    QString kind;
    std::optional<int> authorId;
    QString authorName;

    bool isBookWithAuthor() const { return kind == QLatin1String("book") && authorId.has_value(); }
    bool operator==(const ConnectedContentIdentity &) const = default;
};

// One reply of the content-connections endpoint, read leniently: a missing
// `sections`, `unavailable` or `identity`, or a section without `items`,
// reads as empty.
class ConnectedContentReply {
public:
    ConnectedContentReply() = default;
    explicit ConnectedContentReply(QJsonObject json) : m_json(std::move(json)) {}

    const QJsonObject &json() const { return m_json; }

    bool hasSection(const QString &key) const;
    // The section object of a reply, or none when it is not an object.
    static std::optional<QJsonObject> sectionOf(const QJsonObject &reply, const QString &key);
    // The non-null items of a section, in order (objects only).
    QList<QJsonObject> items(const QString &key) const;
    bool hasMore(const QString &key) const;
    bool isUnavailable(const QString &key) const;
    std::optional<ConnectedContentIdentity> identity() const;

    // This reply after a further page of one section: the page's section
    // replaces the old one with all its fields, except that its items follow
    // the old ones (null items dropped from both); the key leaves
    // `unavailable`.
    ConnectedContentReply withPage(const QString &key, const QJsonObject &pageSection) const;

private:
    QJsonObject m_json;
};

} // namespace kiru
