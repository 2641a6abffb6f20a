/*
 * Holds the labels, routes and icons of the desktop menus, and decides from a path which
 * navigation entry is lit. The fixed menus are built on first use and shared by reference, while
 * the account menu is put together anew for each call from two user flags. The path tests compare
 * text prefixes, so what they accept depends on how the routes in these tables are spelled.
 */
#include "core/widgets/desktop/header_nav_entries.h"

#include <QStringList>

#include "core/theme/icon_glyphs.h"

namespace kiru {

namespace {

// A glyph left out becomes 0, meaning the row has no icon, as in the navigation bar and the
// feature menu.
HeaderNavEntry entry(const char *label, const char *route, char16_t glyph = 0)
{
    return {QString::fromUtf8(label), QString::fromUtf8(route), glyph};
}

} // namespace

const QList<HeaderNavEntry> &headerNavEntries()
{
    // A function-local static is built once, on the first call, and lives until the program ends.
    // Callers may therefore keep the returned reference.
    static const QList<HeaderNavEntry> entries = {
        entry("Home", "/home"),         entry("All Books", "/books"),
        entry("Authors", "/authors"),   entry("Rare Books", "/rare-books"),
        entry("Buyers", "/buyers"),     entry("First Editions", "/first-editions"),
        entry("Presales", "/presales"), entry("Shop From Authors", "/shop-from-authors"),
        entry("Delivery", "/delivery"), entry("Audio Books", "/audio"),
        entry("PDF", "/pdfs"),
    };
    return entries;
}

// A route added here also needs its prefix in isCommunityPath(), which keeps a separate list.
const QList<HeaderNavEntry> &communityMenuEntries()
{
    using namespace Glyph;
    static const QList<HeaderNavEntry> entries = {
        entry("Community resources", "/resources", kSitemap),
        entry("Bulk Sellers", "/bulk-sellers", kShoppingBasket),
        entry("Book Reviews", "/reviews", kStarOutline),
        entry("Book Auctions", "/auctions", kGavel),
        entry("Donate Books", "/donate-books", kHeart),
        entry("Kiru Quiz", "/quiz", kQuestionCircleOutline),
        entry("Posts", "/posts", kComments),
        entry("Events", "/events", kCalendar),
        entry("Awards", "/awards", kTrophy),
    };
    return entries;
}

const QList<HeaderNavEntry> &featureMenuEntries()
{
    // Several routes also stand in other tables, sometimes under another label: "/books/mine" is
    // "My listings" here and "My Listings" in the account menu. A renamed route has to change in
    // each of them.
    static const QList<HeaderNavEntry> entries = {
        entry("Dashboard", "/dashboard"),
        entry("Rental books", "/rentals"),
        entry("Exchange books", "/exchange"),
        entry("Shop from authors", "/shop-from-authors"),
        entry("Presales", "/presales"),
        entry("Community resources", "/resources"),
        entry("Reviews", "/reviews"),
        entry("Events", "/events"),
        entry("Posts", "/posts"),
        entry("Awards", "/awards"),
        entry("Auctions", "/auctions"),
        entry("Donate books", "/donate-books"),
        entry("Bulk sellers", "/bulk-sellers"),
        entry("Delivery", "/delivery"),
        entry("PDF library", "/pdfs/library"),
        entry("Audio library", "/audio/library"),
        entry("My listings", "/books/mine"),
        entry("My requests", "/buyers/mine"),
        entry("My interests", "/books/interests"),
        entry("My rentals", "/rentals/mine"),
        entry("My exchanges", "/exchange/mine"),
        entry("My author books", "/author/books"),
        entry("My audio books", "/audio/mine"),
        entry("My PDF sales", "/my-pdf"),
        entry("My presales", "/my-presales"),
        entry("Presale orders", "/my-presale-orders"),
        entry("Wallet", "/wallet"),
        entry("Deals", "/deals"),
        entry("Notifications", "/notifications"),
        entry("Profile", "/profile"),
        entry("Account security", "/account"),
        entry("Payout methods", "/account-settings"),
    };
    return entries;
}

// Returned by value because the result depends on the user. With both flags false there are four
// sections; isAuthor adds a fifth between orders and activities, and canListRentalBooks adds a
// sixth row to the library section.
QList<HeaderNavSection> accountMenuSections(bool isAuthor, bool canListRentalBooks)
{
    using namespace Glyph;
    QList<HeaderNavSection> sections;
    HeaderNavSection library{
        QStringLiteral("MY LIBRARY"),
        {entry("My Listings", "/books/mine", kBook), entry("My Requests", "/buyers/mine", kHandPaper),
         entry("My Interests", "/books/interests", kHeartOutline), entry("My Exchanges", "/exchange/mine", kExchange),
         entry("My PDF", "/my-pdf", kFilePdf)}};
    if (canListRentalBooks)
        library.links.append(entry("List Rental Book", "/rentals/create", kCheckSquareOutline));
    // append() stores a copy, so the optional rental row has to be in `library` before this point;
    // added later, it would not appear.
    sections.append(library);
    sections.append(
        {QStringLiteral("ORDERS & PURCHASES"),
         {entry("My Wallet", "/wallet", kCreditCard), entry("Presale Orders", "/my-presale-orders", kShoppingBag),
          entry("My Deals", "/deals", kHandshake)}});
    if (isAuthor) {
        sections.append({QStringLiteral("AUTHOR SERVICES"),
                         {entry("My Presales", "/my-presales", kBullhorn),
                          entry("Create Presale", "/presales/create", kPlusCircle)}});
    }
    sections.append({QStringLiteral("ACTIVITIES"),
                     {entry("My Rentals", "/rentals/mine", kBook), entry("Lottery Tickets", "/lottery", kTicket),
                      entry("Kiru Quiz", "/quiz", kQuestionCircleOutline), entry("Events", "/events", kCalendar),
                      entry("Posts", "/posts", kCommentOutline)}});
    sections.append({QStringLiteral("SETTINGS"), {entry("Account Settings", "/account-settings", kGear)}});
    return sections;
}

// Compares by prefix except for two routes. "/audio" is lit on "/audio/library", but "/authors" is
// not lit on "/author/books", since the path lacks the "s".
bool isHeaderEntryActive(const QString &route, const QString &path)
{
    // Home needs an exact match, with "/" counted as the same page. A prefix test on "/home" would
    // miss "/".
    if (route == QLatin1String("/home"))
        return path == QLatin1String("/home") || path == QLatin1String("/");
    // Paths under "/digitals" share no prefix with "/pdfs", so they are named here to light the
    // PDF entry too.
    if (route == QLatin1String("/pdfs"))
        return path.startsWith(QLatin1String("/pdfs")) || path.startsWith(QLatin1String("/digitals"));
    // Plain text prefixes: "All Books" is also active on "/books/sell".
    return path.startsWith(route);
}

bool isCommunityPath(const QString &path)
{
    // Repeats the routes of communityMenuEntries() and adds "/community", which has no row in that
    // menu.
    static const QStringList prefixes = {QStringLiteral("/community"),    QStringLiteral("/resources"),
                                         QStringLiteral("/bulk-sellers"), QStringLiteral("/reviews"),
                                         QStringLiteral("/auctions"),     QStringLiteral("/donate-books"),
                                         QStringLiteral("/quiz"),         QStringLiteral("/posts"),
                                         QStringLiteral("/events"),       QStringLiteral("/awards")};
    for (const QString &prefix : prefixes) {
        // A prefix also covers the pages beneath it: "/events/12" belongs to the area through
        // "/events".
        if (path.startsWith(prefix))
            return true;
    }
    return false;
}

} // namespace kiru
