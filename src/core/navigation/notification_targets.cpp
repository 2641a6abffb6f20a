/*
 * Turns a notification's link and type into an in-app route, an icon name and an age text. For a
 * route, the link must first prove to belong to the website; its last path segment and query are
 * then matched against known pages. When that finds nothing the type decides, and a followable
 * link that neither settles opens in the web view. The finished route passes one last check for
 * control characters, whichever step made it. The name tests run top to bottom and the first match
 * wins, so their order is part of the behaviour.
 */
#include "core/navigation/notification_targets.h"

#include <QUrl>
#include <QUrlQuery>
#include <array>

#include "core/constants/app_config.h"
#include "core/navigation/app_location.h"
#include "core/navigation/app_paths.h"
#include "core/utils/text_format.h"

namespace kiru {

namespace {

struct ParsedLink {
    QString page;
    QUrlQuery query;

    // Gives an empty string both for a missing key and for one with no value, so callers can't
    // tell the two apart.
    QString value(const QString &key) const { return query.queryItemValue(key, QUrl::FullyDecoded); }
    // The value of the first of the keys that has one.
    std::optional<QString> first(std::initializer_list<const char *> keys) const
    {
        // Key order is priority, and an empty value counts as missing: with {"search", "q"},
        // "?search=&q=tagore" gives "tagore".
        for (const char *key : keys) {
            const QString found = value(QLatin1String(key));
            if (!found.isEmpty())
                return found;
        }
        return std::nullopt;
    }
};

QString withQuery(const QString &path, const QString &key, const QString &value)
{
    if (value.isEmpty())
        return path;
    // Only the value is encoded. The path must not have a query yet, as a "?" is always added
    // here.
    return path + QLatin1Char('?') + key + QLatin1Char('=') + encodeQueryComponent(value);
}

QString bareHost(QString host)
{
    host = host.toLower();
    if (host.startsWith(QLatin1String("www.")))
        host.remove(0, 4);
    return host;
}

bool isWebsiteHost(const QString &host)
{
    const QString website = bareHost(QUrl(AppConfig::apiBaseUrl()).host());
    // The empty test matters: if the configured address had no host, a link without one would
    // otherwise compare equal and pass as the website.
    return !website.isEmpty() && bareHost(host) == website;
}

// A link the app may follow: a path on the website (relative, or absolute on
// the website's own address). Anything with another scheme or host is
// outside the app and leads nowhere.
std::optional<QUrl> followableLink(const std::optional<QString> &link)
{
    const QString text = link.value_or(QString()).trimmed();
    // "//other.host/x" has no scheme, so QUrl calls it relative although it names a host. It is
    // refused here, and the host test below holds the same rule for whatever parses that way.
    if (text.isEmpty() || text.startsWith(QLatin1String("//")) || text.startsWith(QLatin1String("\\")))
        return std::nullopt;
    const QUrl url(text);
    if (!url.isValid())
        return std::nullopt;
    if (url.isRelative() && url.host().isEmpty())
        return url;
    const QString scheme = url.scheme().toLower();
    if ((scheme == QLatin1String("https") || scheme == QLatin1String("http")) && isWebsiteHost(url.host()))
        return url;
    return std::nullopt;
}

std::optional<ParsedLink> parseLink(const QUrl &url)
{
    QString page = url.path();
    // With no "/" lastIndexOf gives -1, so mid(0) keeps the whole text. "/app/Book.php" and "book"
    // both end up as "book"; the folders before the name play no part.
    page = page.mid(page.lastIndexOf(QLatin1Char('/')) + 1).toLower().trimmed();
    if (page.endsWith(QLatin1String(".php")))
        page.chop(4);
    // A path that is empty or ends in "/" names no page. The link itself stays followable, so
    // routeOf can still send it to the web view.
    if (page.isEmpty())
        return std::nullopt;
    // Website links encode a space in a query value as "+".
    QString query = url.query(QUrl::FullyEncoded);
    // QUrlQuery leaves "+" alone, so it is replaced while the query is still encoded. A real plus
    // arrives as "%2B" and survives: "a+b%2Bc" reads as "a b+c". Decoding first would turn both
    // into spaces.
    query.replace(QLatin1Char('+'), QStringLiteral("%20"));
    return ParsedLink{page, QUrlQuery(query)};
}

QString withId(const QString &base, const std::optional<QString> &id)
{
    // Without an id the base route alone is the target: "book.php?id=12" leads to "/books/12",
    // "book.php" to "/books".
    return id ? base + QLatin1Char('/') + *id : base;
}

QString searchRoute(const ParsedLink &link)
{
    const QString search = link.first({"search", "q"}).value_or(QString());
    const QString type = link.value(QStringLiteral("type")).toLower();
    const QString key = QStringLiteral("search");
    if (type == QLatin1String("rentals") || type == QLatin1String("rental"))
        return withQuery(QStringLiteral("/rentals"), key, search);
    // The search text is dropped for this type; the other branches carry it along when there is
    // any.
    if (type == QLatin1String("pdfs") || type == QLatin1String("pdf"))
        return QStringLiteral("/digitals");
    if (type == QLatin1String("audio") || type == QLatin1String("audios"))
        return withQuery(QStringLiteral("/audio"), key, search);
    // Also the answer for a missing or unknown type. "search.php?type=rental&q=math" gives
    // "/rentals?search=math", and without the type "/books?search=math".
    return withQuery(QStringLiteral("/books"), key, search);
}

std::optional<QString> routeFromLink(const ParsedLink &link)
{
    const QString &page = link.page;
    const std::optional<QString> id = link.first({"id"});
    // Compares whole names, unlike the prefixes in routeFromType, so "book" does not also catch
    // "book-reviews".
    const auto is = [&page](std::initializer_list<const char *> names) {
        for (const char *name : names) {
            if (page == QLatin1String(name))
                return true;
        }
        return false;
    };

    if (is({"book"}))
        return withId(QStringLiteral("/books"), id);
    if (is({"my-listings"}))
        return QStringLiteral("/books/mine");
    if (is({"interested-buyers", "my-interests"}))
        return QStringLiteral("/books/interests");
    if (is({"buyers", "buyer-request-details"}))
        return QStringLiteral("/buyers");
    if (is({"messages"}))
        return withId(QStringLiteral("/messages"), link.first({"user", "user_id"}));
    if (is({"lottery", "lottery-ticket", "my-lottery-tickets"}))
        return QStringLiteral("/lottery");
    if (is({"my-pdf", "my-pdf-payments"}))
        return QStringLiteral("/my-pdf");
    if (is({"rent-book", "my-rentals", "rental-books"}))
        return QStringLiteral("/rentals/mine?tab=requests");
    if (is({"exchange", "my-exchanges", "exchange-books"}))
        return QStringLiteral("/exchange");
    if (is({"wallet"}))
        return QStringLiteral("/wallet");
    if (is({"dashboard"}))
        return QStringLiteral("/dashboard");
    if (is({"account", "account-settings", "profile"}))
        return QStringLiteral("/account");
    if (is({"my-presales"}))
        return QStringLiteral("/my-presales");
    if (is({"my-presale-orders", "presale-orders"}))
        return QStringLiteral("/my-presale-orders");
    if (is({"presale", "presales"}))
        return QStringLiteral("/presales");
    if (is({"post", "posts"}))
        return withId(QStringLiteral("/posts"), id);
    if (is({"event"}))
        return withId(QStringLiteral("/events"), id);
    if (is({"events"}))
        return QStringLiteral("/events");
    // The more specific key is asked first: with both present, award_id wins over id.
    if (is({"awards"}))
        return withId(QStringLiteral("/awards"), link.first({"award_id", "id"}));
    if (is({"review", "book-reviews"}))
        return QStringLiteral("/reviews");
    if (is({"delivery"}))
        return QStringLiteral("/delivery");
    if (is({"audio-books", "my-audio-books"}))
        return QStringLiteral("/audio");
    if (is({"audio-book-details", "audio-book"}))
        return withId(QStringLiteral("/audio"), id);
    if (is({"search"}))
        return searchRoute(link);
    // Without an id this falls through to no route, leaving the choice to the notification's type
    // and then the web view.
    if (is({"new-released"}) && id)
        return QStringLiteral("/new-released/") + *id;
    return std::nullopt;
}

QString normalisedType(const std::optional<QString> &type)
{
    // A missing type becomes an empty string, so callers treat missing and blank alike.
    return type.value_or(QString()).trimmed().toLower();
}

std::optional<QString> routeFromType(const std::optional<QString> &rawType)
{
    const QString type = normalisedType(rawType);
    if (type.isEmpty())
        return std::nullopt;
    const auto starts = [&type](const char *prefix) { return type.startsWith(QLatin1String(prefix)); };
    if (starts("lottery"))
        return QStringLiteral("/lottery");
    // These two look anywhere in the type and therefore must stay ahead of the prefixes below:
    // "exchange_message" opens the messages, not the exchange. "lottery_message" still opens the
    // lottery, tested earlier.
    if (type.contains(QLatin1String("message")))
        return QStringLiteral("/messages");
    if (type.contains(QLatin1String("interest")))
        return QStringLiteral("/books/interests");
    if (starts("listing_"))
        return QStringLiteral("/books/mine");
    if (starts("pdf_"))
        return QStringLiteral("/my-pdf");
    if (starts("rental_"))
        return QStringLiteral("/rentals/mine?tab=requests");
    if (starts("exchange"))
        return QStringLiteral("/exchange");
    if (starts("presale"))
        return QStringLiteral("/my-presale-orders");
    if (starts("review"))
        return QStringLiteral("/reviews");
    if (starts("wallet") || starts("deposit"))
        return QStringLiteral("/wallet");
    return std::nullopt;
}

// The website page of a link, for the bridge: its path and query only.
QString websitePath(const QUrl &url, const QString &trimmedLink)
{
    QString path = url.isRelative() ? trimmedLink : url.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority);
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    return path;
}

std::optional<QString> routeOf(const std::optional<QString> &link, const std::optional<QString> &type)
{
    const std::optional<QUrl> url = followableLink(link);
    if (url) {
        if (const std::optional<ParsedLink> parsed = parseLink(*url)) {
            // A page known from the link beats the type, as it can carry an id where most types
            // lead only to a list.
            if (std::optional<QString> route = routeFromLink(*parsed))
                return route;
        }
    }
    // Asked even when the link was refused: a link to another host with the type "wallet_credit"
    // still opens "/wallet".
    if (std::optional<QString> route = routeFromType(type))
        return route;
    // Past this point the link surely holds text, since followableLink gives no URL for a missing
    // or blank one. The dereference below relies on that.
    if (!url)
        return std::nullopt;
    // Encoded, a control character or a "/\other.host" would pass the check
    // on the whole route unseen; the bridge refuses such a page anyway.
    const std::optional<QString> page = sitePathTarget(websitePath(*url, link->trimmed()));
    if (!page)
        return std::nullopt;
    // The page may have a query of its own; encoded, its "?" and "&" stay part of the one path
    // value.
    return QStringLiteral("/webview?path=") + encodeQueryComponent(*page);
}

} // namespace

std::optional<QString> notificationRoute(const std::optional<QString> &link, const std::optional<QString> &type)
{
    std::optional<QString> route = routeOf(link, type);
    // An id taken from the link may hold anything; a route with a control
    // character in it leads nowhere.
    if (route && containsControlCharacters(*route))
        return std::nullopt;
    return route;
}

QString notificationIcon(const std::optional<QString> &rawType)
{
    const QString type = normalisedType(rawType);
    const auto starts = [&type](const char *prefix) { return type.startsWith(QLatin1String(prefix)); };
    const auto has = [&type](const char *part) { return type.contains(QLatin1String(part)); };
    // The tests down to the reviews follow the order of routeFromType, so a type recognised there
    // gets the matching icon. Change both together.
    if (starts("lottery"))
        return QStringLiteral("confirmation_num_outlined");
    if (has("message"))
        return QStringLiteral("chat_bubble_outline");
    if (has("interest"))
        return QStringLiteral("favorite_border");
    if (starts("listing_"))
        return QStringLiteral("inventory_2_outlined");
    if (starts("pdf_"))
        return QStringLiteral("picture_as_pdf_outlined");
    if (starts("rental_"))
        return QStringLiteral("autorenew");
    if (starts("exchange"))
        return QStringLiteral("swap_horiz");
    if (starts("presale"))
        return QStringLiteral("storefront_outlined");
    if (starts("review"))
        return QStringLiteral("star_border");
    // Comes after the prefixes, so "pdf_payment" keeps the PDF icon and only types not claimed
    // above, such as "order_refund", get the wallet.
    if (has("payment") || has("wallet") || has("refund"))
        return QStringLiteral("account_balance_wallet_outlined");
    return QStringLiteral("notifications_none");
}

QString notificationAge(const std::optional<QString> &timestamp, const QDateTime &now)
{
    const QString text = timestamp.value_or(QString()).trimmed();
    if (text.isEmpty())
        return text;
    QString iso = text;
    const qsizetype blank = iso.indexOf(QLatin1Char(' '));
    // Puts "2024-03-05 14:07:09" into the ISO form with a "T" between date and time; only the
    // first blank is replaced.
    if (blank >= 0)
        iso[blank] = QLatin1Char('T');
    QDateTime when = QDateTime::fromString(iso, Qt::ISODateWithMs);
    // Text that can't be read as a time is shown as it came, only trimmed.
    if (!when.isValid())
        return text;
    // A time without a zone is read as local already; one with "Z" or an offset is converted. The
    // elapsed time is the same either way, but the day and year printed below depend on it.
    when = when.toLocalTime();

    // A time in the future gives a negative count and so reads "just now". The divisions below
    // round down: 3599 seconds are "59m ago", 3600 are "1h ago", and exactly seven days already
    // show the date.
    const qint64 seconds = when.msecsTo(now) / 1000;
    if (seconds < 60)
        return QStringLiteral("just now");
    if (seconds < 60 * 60)
        return QStringLiteral("%1m ago").arg(seconds / 60);
    if (seconds < 24 * 60 * 60)
        return QStringLiteral("%1h ago").arg(seconds / 3600);
    if (seconds < 7 * 24 * 60 * 60)
        return QStringLiteral("%1d ago").arg(seconds / 86400);

    static const std::array<const char *, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate date = when.date();
    // Qt counts months from 1, the array from 0. The date is valid here because an invalid time
    // returned earlier, so the index stays within 0 to 11.
    QString age = QStringLiteral("%1 %2").arg(date.day()).arg(QLatin1String(months[date.month() - 1]));
    // Both years are taken in local time. A notification of 31 December 2023 read on 10 January
    // 2024 shows "31 Dec 2023"; one from the current year shows only day and month.
    if (date.year() != now.toLocalTime().date().year())
        age += QLatin1Char(' ') + QString::number(date.year());
    return age;
}

} // namespace kiru
