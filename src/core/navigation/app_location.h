#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace kiru {

using QueryPairs = QList<QPair<QString, QString>>;

// An app location such as "/books?search=atlas": a path and its query, read
// the way the app writes them ("+" in a query is a space, a repeated key keeps
// its last value). The fragment is dropped.
class AppLocation {
public:
    AppLocation() = default;
    static AppLocation parse(const QString &text);
    // A location from a path and query pairs, each key and value encoded as a
    // query component (see encodeQueryComponent).
    static AppLocation build(const QString &path, const QueryPairs &query = {});

    // The path as written (percent escapes kept); "/" when empty.
    const QString &path() const { return m_path; }
    // The query text after "?", as written; empty when there is none.
    const QString &queryText() const { return m_query; }
    // Every decoded key and value in order, repeats included.
    const QueryPairs &queryPairs() const { return m_pairs; }
    // The decoded value of a key (its last occurrence), or no value.
    std::optional<QString> query(const QString &key) const;
    bool hasQuery(const QString &key) const { return query(key).has_value(); }

    // Path and query as text, e.g. "/books?search=atlas".
    QString toString() const;

private:
    QString m_path = QStringLiteral("/");
    QString m_query;
    QueryPairs m_pairs;
};

// Percent-encodes a query key or value the way app locations carry them:
// everything except ASCII letters, digits and - . _ ~ is escaped, spaces
// become "+". "/wallet" becomes "%2Fwallet".
QString encodeQueryComponent(const QString &text);
// The reverse: "+" is a space, percent escapes are decoded as UTF-8.
QString decodeQueryComponent(const QString &text);
// Decodes percent escapes of a path segment ("+" stays).
QString decodePathSegment(const QString &segment);

// The path without trailing slashes ("/wallet/" is "/wallet", "/" stays).
QString canonicalPath(const QString &path);

} // namespace kiru
