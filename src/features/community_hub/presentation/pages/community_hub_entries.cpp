/*
 * Holds the fixed table of places the community hub leads to. The hub page walks it in order and
 * makes one row per entry, so a position here decides both where the row stands and the index it
 * is given.
 */
#include "features/community_hub/presentation/pages/community_hub_entries.h"

#include "core/theme/icon_glyphs.h"

namespace kiru {

namespace {

// Turns the table's narrow literals into QStrings, reading them as UTF-8. `needsSignIn` defaults
// to false, so a gated entry has to say so; "Bulk Sellers" is the one that does.
CommunityHubEntry hubEntry(const char *title, const char *subtitle, char16_t icon, const char *location,
                           bool needsSignIn = false)
{
    return {QString::fromUtf8(title), QString::fromUtf8(subtitle), icon, QString::fromUtf8(location), needsSignIn};
}

} // namespace

// The list is a function-local static: it is built on the first call and kept until the program
// ends, so callers may hold the returned reference.
const QList<CommunityHubEntry> &communityHubEntries()
{
    using namespace Glyph;
    // Buyer requests are public: only their create and mine pages need sign-in.
    static const QList<CommunityHubEntry> entries = {
        hubEntry("Book Delivery", "Request local or abroad book delivery", kTruck, "/delivery"),
        hubEntry("Book Reviews", "Read and write reviews", kStar, "/reviews"),
        hubEntry("Free book giveaways", "Enter free draws and win books", kTicket, "/lottery"),
        hubEntry("Book Auctions", "Bid on rare listings", kGavel, "/auctions"),
        hubEntry("Donate Books", "Give books to the community", kHandshake, "/donate-books"),
        hubEntry("Bulk Sellers", "Buy in quantity", kShoppingBasket, "/bulk-sellers", true),
        hubEntry("Kiru Quiz", "Test your book knowledge", kQuestionCircleOutline, "/quiz"),
        hubEntry("Posts", "Community feed", kComments, "/posts"),
        hubEntry("Events", "Book fairs and meetups", kCalendar, "/events"),
        hubEntry("Awards", "Celebrate authors and readers", kTrophy, "/awards"),
        hubEntry("Authors", "Browse by author", kUserOutline, "/authors"),
        hubEntry("Rare books", "Collectible titles", kMagic, "/rare-books"),
        hubEntry("First editions", "Collectible first printings", kHashtag, "/first-editions"),
        hubEntry("Shop from authors", "Verified author storefronts", kShoppingBag, "/shop-from-authors"),
        hubEntry("Presales", "Upcoming author releases", kCalendarCheck, "/presales"),
        hubEntry("Buyer requests", "Books people are looking for", kHandPaper, "/buyers"),
    };
    return entries;
}

} // namespace kiru
