/*
 * Sorts app paths and link targets with plain string tests and derives new locations from them.
 * Two fixed prefix lists, one of pages that need an account and one of pages the app shows itself,
 * feed the same prefix matcher. Targets from links or the web service go through the single-slash
 * check, on which both isInAppLocation and sitePathTarget build. Nothing is stored beyond constant
 * tables built on first use, so the functions can be called in any order.
 */
#include "core/navigation/app_paths.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include "core/navigation/app_location.h"
#include "core/utils/text_format.h"

namespace kiru {

namespace {

// An entry covers its own page and the pages below it: "/quiz" also takes in "/quiz/7", while
// "/books/mine" leaves "/books" open to signed-out visitors.
const QStringList &accountOnlyPrefixes()
{
    static const QStringList prefixes = {
        QStringLiteral("/messages"),        QStringLiteral("/wallet"),
        QStringLiteral("/pdfs/library"),    QStringLiteral("/rentals/create"),
        QStringLiteral("/rentals/mine"),    QStringLiteral("/exchange/create"),
        QStringLiteral("/exchange/mine"),   QStringLiteral("/audio/create"),
        QStringLiteral("/audio/mine"),      QStringLiteral("/reviews/write"),
        QStringLiteral("/reviews/studio"),  QStringLiteral("/quiz"),
        QStringLiteral("/lottery"),         QStringLiteral("/dashboard"),
        QStringLiteral("/books/sell"),      QStringLiteral("/books/mine"),
        QStringLiteral("/books/interests"), QStringLiteral("/books/buyers"),
        QStringLiteral("/buyers/create"),   QStringLiteral("/buyers/mine"),
        QStringLiteral("/presales/create"), QStringLiteral("/deals"),
        QStringLiteral("/notifications"),   QStringLiteral("/profile/edit"),
        QStringLiteral("/account"),         QStringLiteral("/account-settings"),
        QStringLiteral("/account/delete"),  QStringLiteral("/my-presale-orders"),
        QStringLiteral("/my-presales"),     QStringLiteral("/author/books"),
        QStringLiteral("/author/register"), QStringLiteral("/my-pdf"),
        QStringLiteral("/pdfs/upload"),     QStringLiteral("/delivery"),
        QStringLiteral("/bulk-sellers"),
    };
    return prefixes;
}

// A short entry such as "/books" takes in whatever lies below it. "/author/books" and
// "/author/register" are listed in full because "/author" itself is no entry, so "/author/7" does
// not count as an app page.
const QStringList &nativeAppPrefixes()
{
    static const QStringList prefixes = {
        QStringLiteral("/home"),
        QStringLiteral("/books"),
        QStringLiteral("/posts"),
        QStringLiteral("/community"),
        QStringLiteral("/profile"),
        QStringLiteral("/users"),
        QStringLiteral("/login"),
        QStringLiteral("/register"),
        QStringLiteral("/forgot-password"),
        QStringLiteral("/reset-password"),
        QStringLiteral("/auth"),
        QStringLiteral("/messages"),
        QStringLiteral("/wallet"),
        QStringLiteral("/pdfs"),
        QStringLiteral("/rentals"),
        QStringLiteral("/exchange"),
        QStringLiteral("/audio"),
        QStringLiteral("/reviews"),
        QStringLiteral("/lottery"),
        QStringLiteral("/auctions"),
        QStringLiteral("/quiz"),
        QStringLiteral("/events"),
        QStringLiteral("/donate-books"),
        QStringLiteral("/bulk-sellers"),
        QStringLiteral("/awards"),
        QStringLiteral("/dashboard"),
        QStringLiteral("/authors"),
        QStringLiteral("/rare-books"),
        QStringLiteral("/first-editions"),
        QStringLiteral("/shop-from-authors"),
        QStringLiteral("/presales"),
        QStringLiteral("/buyers"),
        QStringLiteral("/deals"),
        QStringLiteral("/notifications"),
        QStringLiteral("/account"),
        QStringLiteral("/help"),
        QStringLiteral("/about"),
        QStringLiteral("/privacy"),
        QStringLiteral("/terms"),
        QStringLiteral("/new-released"),
        QStringLiteral("/delivery"),
        QStringLiteral("/resources"),
        QStringLiteral("/digitals"),
        QStringLiteral("/complete-profile"),
        QStringLiteral("/account-settings"),
        QStringLiteral("/my-presale-orders"),
        QStringLiteral("/my-presales"),
        QStringLiteral("/my-pdf"),
        QStringLiteral("/author/books"),
        QStringLiteral("/author/register"),
    };
    return prefixes;
}

// Matches whole segments rather than bare text: after the prefix the path must end or go on with
// one of the characters in followers. With "/wallet" and "/?", "/wallet/7" and "/wallet?tab=1"
// match, but "/wallets" does not, since "s" is no follower.
bool startsWithPrefixThen(const QString &path, const QString &prefix, const QString &followers)
{
    if (path == prefix)
        return true;
    // Past this test the path is longer than the prefix, which keeps at(prefix.size()) within
    // range.
    if (!path.startsWith(prefix) || path.size() == prefix.size())
        return false;
    return followers.contains(path.at(prefix.size()));
}

} // namespace

bool isAuthedAppPath(const QString &path)
{
    for (const QString &prefix : accountOnlyPrefixes()) {
        if (startsWithPrefixThen(path, prefix, QStringLiteral("/?")))
            return true;
    }
    // Whatever lies below "/pdfs/" needs an account, whether listed above or not; the bare "/pdfs"
    // page does not.
    if (path.startsWith(QLatin1String("/pdfs/")))
        return true;
    // These pages carry a numeric id in the middle, which a fixed prefix cannot express:
    // "/rentals/12/edit" needs an account while "/rentals/12" stays public.
    static const QRegularExpression rentalEdit(QStringLiteral("^/rentals/[0-9]+/edit"));
    static const QRegularExpression audioListen(QStringLiteral("^/audio/[0-9]+/listen"));
    const QString beforeQuery = path.section(QLatin1Char('?'), 0, 0);
    return rentalEdit.match(beforeQuery).hasMatch() || audioListen.match(path).hasMatch();
}

bool isNativeAppPath(const QString &path)
{
    for (const QString &prefix : nativeAppPrefixes()) {
        if (startsWithPrefixThen(path, prefix, QStringLiteral("/")))
            return true;
    }
    return false;
}

// An empty target fails the first test, because it does not start with "/".
bool isSingleSlashRelativePath(const QString &target)
{
    // Browsers drop tabs and line breaks from an address, so "/\t/other.host"
    // would become "//other.host".
    if (!target.startsWith(QLatin1Char('/')) || containsControlCharacters(target))
        return false;
    // "/" alone is the site's root; returning here also keeps at(1) below from reading past the
    // end.
    if (target.size() == 1)
        return true;
    // Browsers read a backslash here like a slash, so "/\other.host" would lead to another host
    // just as "//other.host" does.
    const QChar second = target.at(1);
    return second != QLatin1Char('/') && second != QLatin1Char('\\');
}

// The "://" test covers the whole text, so an unescaped address inside a query is refused as well;
// written as "%3A%2F%2F" it passes.
bool isInAppLocation(const QString &location)
{
    return isSingleSlashRelativePath(location) && isNativeAppPath(location) && !location.contains(QLatin1String("://"));
}

std::optional<QString> sitePathTarget(const std::optional<QString> &target)
{
    if (!target)
        return std::nullopt;
    const QString &text = *target;
    // An address with a scheme, such as "mailto:x", is not relative and stops here.
    // "//other.host/x" has no scheme and counts as relative for QUrl, so it gets through to the
    // single-slash check below.
    if (text.startsWith(QLatin1Char('\\')) || containsControlCharacters(text) || !QUrl(text).isRelative())
        return std::nullopt;
    // "wallet" becomes "/wallet"; a target that already starts with "/" is taken as it is.
    const QString path = text.startsWith(QLatin1Char('/')) ? text : QLatin1Char('/') + text;
    if (!isSingleSlashRelativePath(path))
        return std::nullopt;
    return path;
}

// The target is encoded as one query value, so its own "?" and "&" cannot be mistaken for parts of
// the login location: "/books?x=1" gives "/login?next=%2Fbooks%3Fx%3D1".
QString loginLocation(const QString &next)
{
    return AppLocation::build(QStringLiteral("/login"), {{QStringLiteral("next"), next}}).toString();
}

QString parentPageLocation(const QString &location)
{
    // Consulted before any shortening. Without it "/wallet" would lead to "/home" and
    // "/author/books" to "/profile".
    static const QHash<QString, QString> exact = {
        {QStringLiteral("/account"), QStringLiteral("/profile")},
        {QStringLiteral("/account-settings"), QStringLiteral("/account")},
        {QStringLiteral("/my-presales"), QStringLiteral("/dashboard")},
        {QStringLiteral("/my-presale-orders"), QStringLiteral("/dashboard")},
        {QStringLiteral("/my-pdf"), QStringLiteral("/dashboard")},
        {QStringLiteral("/author/books"), QStringLiteral("/dashboard")},
        {QStringLiteral("/author/register"), QStringLiteral("/profile")},
        {QStringLiteral("/wallet"), QStringLiteral("/dashboard")},
        {QStringLiteral("/deals"), QStringLiteral("/dashboard")},
        {QStringLiteral("/notifications"), QStringLiteral("/profile")},
    };
    // Keyed by the path that is left after the last segment is dropped: "/users/7" shortens to
    // "/users" and so leads to "/community".
    static const QHash<QString, QString> shortened = {
        {QStringLiteral("/users"), QStringLiteral("/community")},
        {QStringLiteral("/auth"), QStringLiteral("/login")},
        {QStringLiteral("/new-released"), QStringLiteral("/books")},
        {QStringLiteral("/author"), QStringLiteral("/profile")},
    };
    const QString path = AppLocation::parse(location).path();
    if (const auto it = exact.constFind(path); it != exact.cend())
        return *it;
    // A path of one segment, or "/" with none, has nothing to shorten and falls back to "/home".
    QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.size() < 2)
        return QStringLiteral("/home");
    segments.removeLast();
    const QString candidate = QLatin1Char('/') + segments.join(QLatin1Char('/'));
    return shortened.value(candidate, candidate);
}

} // namespace kiru
