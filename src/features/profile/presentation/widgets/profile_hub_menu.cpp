/*
 * Describes the profile hub's menu purely as data: titles, icons, paths and the kind of action,
 * with no widgets and no navigation. Three small helpers fix the action of a row, so that the
 * table in profileHubSections reads as one line per entry. The list is built afresh on each call
 * from the flags of the given user and keeps no link to that user, so a change of
 * canListRentalBooks or isAuthor shows only after another call.
 */
#include "features/profile/presentation/widgets/profile_hub_menu.h"

#include "core/theme/icon_glyphs.h"
#include "features/auth/domain/entities/user_entity.h"

namespace kiru {

namespace {

using namespace Glyph;

// Makes a row that goes through sign-in for a guest. It is the one helper that takes a count; rows
// that leave it out carry HubCount::None. The values are positional and must follow the field
// order of HubRow: title and subtitle are both strings, so swapping them would still compile.
HubRow authed(const char *title, const char *subtitle, char16_t icon, const char *path, HubCount count = HubCount::None)
{
    return {QString::fromUtf8(title), QString::fromUtf8(subtitle), icon,
            HubAction::AuthedPush,    QString::fromLatin1(path),   count};
}

// Makes a row for a page that is pushed without the sign-in step. Choosing between this helper and
// authed is what decides whether a guest is asked to sign in.
HubRow pushed(const char *title, const char *subtitle, char16_t icon, const char *path)
{
    return {QString::fromUtf8(title), QString::fromUtf8(subtitle), icon,
            HubAction::Push,          QString::fromLatin1(path),   HubCount::None};
}

// Makes a row whose action is named by the caller. The path may be left out because UpdateCheck
// and BlockedUsers lead to no path, whereas Web needs one.
HubRow acting(const char *title, const char *subtitle, char16_t icon, HubAction action, const char *path = "")
{
    return {
        QString::fromUtf8(title), QString::fromUtf8(subtitle), icon, action, QString::fromLatin1(path), HubCount::None};
}

} // namespace

QList<HubSection> profileHubSections(const UserEntity &user)
{
    // The order of the append calls is the order of the sections. A user with neither flag gets
    // seven; an author gets an eighth, placed fifth, between the seller tools and "Discover".
    QList<HubSection> sections;
    sections.append(
        {QStringLiteral("Quick access"),
         {
             authed("Dashboard", "Overview and notifications", kDashboard, "/dashboard"),
             authed("Notifications", "Alerts and updates", kBell, "/notifications", HubCount::Notifications),
             authed("Messages", "Chats with buyers and sellers", kComment, "/messages", HubCount::Messages),
             authed("Sell a book", "List a book for sale", kPlusSquare, "/books/sell"),
         }});

    // Held in a variable, unlike the other sections, because a row may still be added to it.
    HubSection library{QStringLiteral("My library"),
                       {
                           authed("My Listings", "Books you are selling", kBook, "/books/mine"),
                           pushed("Buyer requests", "Request board", kHandPaper, "/buyers"),
                           authed("My Interests", "Books you are interested in", kHeart, "/books/interests"),
                           authed("My Exchanges", "Your exchange listings", kExchange, "/exchange/mine"),
                           authed("My PDF (seller)", "Your uploaded PDF resources", kUpload, "/my-pdf"),
                           authed("PDF library", "Purchased and free PDFs", kBookmark, "/pdfs/library"),
                           pushed("Free PDFs", "Read free and already-owned titles", kFilePdf, "/pdfs"),
                       }};
    // Must run before the section is appended below, since append stores a copy and a later change
    // to library would not reach the list. The row comes last, as the eighth after the seven fixed
    // ones.
    if (user.canListRentalBooks)
        library.rows.append(authed("List Rental Book", "Add a book for rent", kRefresh, "/rentals/create"));
    sections.append(library);

    // The membership path here belongs to the website, not to the app's own routes, which is why
    // that row uses HubAction::Web.
    sections.append(
        {QStringLiteral("Orders & purchases"),
         {
             authed("My Wallet", "Balance and deposits", kCreditCard, "/wallet"),
             acting("Membership", "Upgrade plans (opens in browser)", kDiamond, HubAction::Web, "/membership"),
             authed("Presale Orders", "Your presale purchases", kShoppingCart, "/my-presale-orders"),
             authed("My Deals", "Meetups and completed deals", kHandshake, "/deals"),
         }});
    sections.append({QStringLiteral("Seller tools"),
                     {
                         authed("Interested Buyers", "People interested in your books", kUsers, "/books/buyers"),
                         authed("My Rentals", "Manage rental inventory", kBook, "/rentals/mine"),
                     }});
    // The whole section is left out for other users, so code that finds sections by position would
    // be off by one from here on; the title is the steadier key.
    if (user.isAuthor) {
        sections.append({QStringLiteral("Author services"),
                         {
                             authed("My Presales", "Your presale campaigns", kBank, "/my-presales"),
                             pushed("Presales catalog", "Browse active campaigns", kShoppingBasket, "/presales"),
                             authed("My Author Books", "Manage your author catalog", kBook, "/author/books"),
                         }});
    }
    sections.append({QStringLiteral("Discover"),
                     {
                         pushed("Authors", "Browse by author", kUserOutline, "/authors"),
                         pushed("Rare books", "Collectible titles", kMagic, "/rare-books"),
                         pushed("First editions", "Edition = 1", kHashtag, "/first-editions"),
                         pushed("Shop from authors", "Verified author catalog", kShoppingBag, "/shop-from-authors"),
                     }});
    sections.append({QStringLiteral("Activities"),
                     {
                         authed("Free book giveaways", "Enter free draws for books", kTicket, "/lottery"),
                         authed("Kiru Quiz", "Test your book knowledge", kQuestionCircleOutline, "/quiz"),
                         pushed("Events", "Upcoming community events", kCalendar, "/events"),
                         pushed("Community posts", "Read and create posts in the app", kComments, "/posts"),
                         authed("Reviewer Studio", "Monetization roadmap and earnings", kMoney, "/reviews/studio"),
                     }});
    sections.append(
        {QStringLiteral("Account"),
         {
             acting("Blocked users", "Manage people you have blocked", kBan, HubAction::BlockedUsers),
             authed("Edit profile", "Photo, bio, and public profile", kUser, "/profile/edit"),
             authed("Account security", "Password and delete account", kLock, "/account"),
             authed("Delete account", "Permanently close your Kiru Books account", kTrash, "/account/delete"),
             authed("Payout methods", "Rental and seller payment details", kMoney, "/account-settings"),
             pushed("Help", "FAQs and support", kQuestionCircle, "/help"),
             pushed("About", "Kiru Books story", kInfoCircle, "/about"),
             acting("Check for updates", "Install the latest Kiru Books app", kDownload, HubAction::UpdateCheck),
             pushed("Privacy", "Privacy policy", kShield, "/privacy"),
             pushed("Terms", "Terms of use", kGavel, "/terms"),
         }});
    return sections;
}

} // namespace kiru
