/*
 * Turns an address of the former website into an app path by lookup, without touching the router.
 * The address is parsed, ".php" is dropped from its path, and the name then goes through a few
 * special cases and two tables: one whose targets take the id from the query, and one of fixed
 * targets. The first match returns, and an unmatched name gives no value. The tables are built on
 * first use and only read after that.
 */
#include "app/legacy_web_redirect.h"

#include <QHash>
#include <algorithm>

#include "core/navigation/app_location.h"
#include "core/navigation/route_args.h"

namespace kiru {

namespace {

// The website's old pages whose address carries no id.
const QHash<QString, QString> &plainPages()
{
    // Several entries map a path to itself, so that "/posts.php" becomes "/posts". A plain
    // "/posts" yields a value too, so a result does not mean that the address changed.
    static const QHash<QString, QString> pages = {
        {QStringLiteral("/index"), QStringLiteral("/home")},
        {QStringLiteral("/"), QStringLiteral("/home")},
        {QStringLiteral("/rental-books"), QStringLiteral("/rentals")},
        {QStringLiteral("/exchange-books"), QStringLiteral("/exchange")},
        {QStringLiteral("/audio-books"), QStringLiteral("/audio")},
        {QStringLiteral("/pdf-resources"), QStringLiteral("/pdfs")},
        {QStringLiteral("/book-reviews"), QStringLiteral("/reviews")},
        {QStringLiteral("/posts"), QStringLiteral("/posts")},
        {QStringLiteral("/events"), QStringLiteral("/events")},
        {QStringLiteral("/authors"), QStringLiteral("/authors")},
        {QStringLiteral("/buyers"), QStringLiteral("/buyers")},
        {QStringLiteral("/lottery"), QStringLiteral("/lottery")},
        {QStringLiteral("/tenders"), QStringLiteral("/auctions")},
        {QStringLiteral("/awards"), QStringLiteral("/awards")},
        {QStringLiteral("/donate-books"), QStringLiteral("/donate-books")},
        {QStringLiteral("/bulk-sellers"), QStringLiteral("/bulk-sellers")},
        {QStringLiteral("/shop-from-authors"), QStringLiteral("/shop-from-authors")},
        {QStringLiteral("/rare-books"), QStringLiteral("/rare-books")},
        {QStringLiteral("/first-editions"), QStringLiteral("/first-editions")},
        {QStringLiteral("/presales"), QStringLiteral("/presales")},
        {QStringLiteral("/delivery"), QStringLiteral("/delivery")},
        {QStringLiteral("/quiz"), QStringLiteral("/quiz")},
    };
    return pages;
}

// The website's detail pages: the target followed by the page's id.
const QHash<QString, QString> &numberedPages()
{
    static const QHash<QString, QString> pages = {
        {QStringLiteral("/community-organization"), QStringLiteral("/resources/organizations")},
        {QStringLiteral("/community-venue"), QStringLiteral("/resources/venues")},
        {QStringLiteral("/pdf-book"), QStringLiteral("/pdfs")},
        {QStringLiteral("/book"), QStringLiteral("/books")},
        {QStringLiteral("/rent-book"), QStringLiteral("/rentals")},
        {QStringLiteral("/exchange"), QStringLiteral("/exchange")},
        {QStringLiteral("/post"), QStringLiteral("/posts")},
        {QStringLiteral("/event"), QStringLiteral("/events")},
        {QStringLiteral("/review"), QStringLiteral("/reviews")},
        {QStringLiteral("/audio-book-details"), QStringLiteral("/audio")},
        {QStringLiteral("/new-released"), QStringLiteral("/new-released")},
        {QStringLiteral("/resource"), QStringLiteral("/resources")},
    };
    return pages;
}

// No value when the key is absent or when parseRouteInt gives none for its text, so callers treat
// both alike.
std::optional<int> queryNumber(const AppLocation &location, const QString &key)
{
    const std::optional<QString> value = location.query(key);
    return value ? parseRouteInt(*value) : std::nullopt;
}

QString numbered(const QString &target, std::optional<int> id)
{
    // Id 12 with "/books" gives "/books/12"; without an id the target stands alone.
    return id ? target + QLatin1Char('/') + QString::number(*id) : target;
}

// The query's keys once each, in their first order, with their last value.
QueryPairs distinctQuery(const AppLocation &location)
{
    QueryPairs result;
    for (const QPair<QString, QString> &pair : location.queryPairs()) {
        const QString &key = pair.first;
        const auto it =
            std::find_if(result.begin(), result.end(), [&key](const auto &known) { return known.first == key; });
        // For a=1&b=2&a=3 the second a overwrites the first in place, giving a=3 and b=2.
        if (it == result.end())
            result.append(pair);
        else
            it->second = pair.second;
    }
    return result;
}

} // namespace

std::optional<QString> legacyWebRedirect(const QString &text)
{
    const AppLocation location = AppLocation::parse(text);
    QString name = location.path();
    // Makes "/book.php" and "/book" the same name, so the tables need one entry for both.
    name.remove(QStringLiteral(".php"));
    const std::optional<int> id = queryNumber(location, QStringLiteral("id"));

    // This branch alone keeps the whole query; the others keep an id, a search text or nothing.
    if (name == QLatin1String("/community-resources"))
        return AppLocation::build(QStringLiteral("/resources"), distinctQuery(location)).toString();
    if (const auto it = numberedPages().constFind(name); it != numberedPages().cend())
        return numbered(*it, id);
    // author_id wins over id: author_id=4&id=9 gives "/authors/4". The id serves when author_id is
    // missing or not readable as a number.
    if (name == QLatin1String("/author")) {
        const std::optional<int> authorId = queryNumber(location, QStringLiteral("author_id"));
        return numbered(QStringLiteral("/authors"), authorId ? authorId : id);
    }
    if (name == QLatin1String("/search")) {
        // A q in the query wins over search; whichever is used goes out under the key search.
        const QString search =
            location.query(QStringLiteral("q")).value_or(location.query(QStringLiteral("search")).value_or(QString()));
        if (search.isEmpty())
            return QStringLiteral("/books");
        return AppLocation::build(QStringLiteral("/books"), {{QStringLiteral("search"), search}}).toString();
    }
    // Without an id there is no user to show, so the answer is the community page rather than a
    // bare "/users".
    if (name == QLatin1String("/user-profile"))
        return id ? numbered(QStringLiteral("/users"), id) : QStringLiteral("/community");
    if (const auto it = plainPages().constFind(name); it != plainPages().cend())
        return *it;
    return std::nullopt;
}

} // namespace kiru
