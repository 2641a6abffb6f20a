/*
 * Splits an address into path and query pairs and joins them again. build() encodes its pairs and
 * hands the text to parse(), so both give the same kind of object. The query is kept raw for
 * toString() and decoded for lookups.
 */
#include "core/navigation/app_location.h"

#include <QUrl>

namespace kiru {

AppLocation AppLocation::parse(const QString &text)
{
    AppLocation location;
    QString rest = text;
    // Cut first, so a "?" behind the "#" does not start a query.
    const qsizetype hash = rest.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        rest.truncate(hash);
    const qsizetype question = rest.indexOf(QLatin1Char('?'));
    location.m_path = question >= 0 ? rest.left(question) : rest;
    if (location.m_path.isEmpty())
        location.m_path = QStringLiteral("/");
    if (question < 0)
        return location;
    location.m_query = rest.mid(question + 1);
    const QStringList parts = location.m_query.split(QLatin1Char('&'));
    // Splits at the first "=" and drops parts with an empty key: "a=1&b&=x&c=d=e" gives a with
    // "1", b with "" and c with "d=e".
    for (const QString &part : parts) {
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        if (equals < 0) {
            if (!part.isEmpty())
                location.m_pairs.append({decodeQueryComponent(part), QString()});
        } else if (equals > 0) {
            location.m_pairs.append(
                {decodeQueryComponent(part.left(equals)), decodeQueryComponent(part.mid(equals + 1))});
        }
    }
    return location;
}

AppLocation AppLocation::build(const QString &path, const QueryPairs &query)
{
    QStringList parts;
    for (const auto &[key, value] : query)
        parts.append(encodeQueryComponent(key) + QLatin1Char('=') + encodeQueryComponent(value));
    QString text = path.isEmpty() ? QStringLiteral("/") : path;
    if (!parts.isEmpty())
        text += QLatin1Char('?') + parts.join(QLatin1Char('&'));
    return parse(text);
}

std::optional<QString> AppLocation::query(const QString &key) const
{
    // Searched from the back, so the last duplicate wins: "a=1&a=2" gives "2".
    for (auto it = m_pairs.crbegin(); it != m_pairs.crend(); ++it) {
        if (it->first == key)
            return it->second;
    }
    return std::nullopt;
}

QString AppLocation::toString() const
{
    return m_query.isEmpty() ? m_path : m_path + QLatin1Char('?') + m_query;
}

QString encodeQueryComponent(const QString &text)
{
    // Spaces are exempted here to become "+" next; a real "+" is already "%2B" by then.
    QByteArray encoded = QUrl::toPercentEncoding(text, QByteArrayLiteral(" "));
    encoded.replace(' ', '+');
    return QString::fromLatin1(encoded);
}

QString decodeQueryComponent(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    // Must precede percent-decoding, or a "+" decoded from "%2B" would turn into a space.
    bytes.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(bytes));
}

QString decodePathSegment(const QString &segment)
{
    // Unlike in a query, "+" stays a plus here.
    return QString::fromUtf8(QByteArray::fromPercentEncoding(segment.toUtf8()));
}

QString canonicalPath(const QString &path)
{
    QString result = path;
    // The size check keeps the root: "/a//" becomes "/a", but "//" becomes "/".
    while (result.size() > 1 && result.endsWith(QLatin1Char('/')))
        result.chop(1);
    return result.isEmpty() ? QStringLiteral("/") : result;
}

} // namespace kiru
