/*
 * Builds the route table of the profile branch: account, notifications, presales, author pages,
 * wallet and messages. Before the table is returned, it registers two page factories with
 * ProfilePage and PresalePayPage, which open pages that they do not create themselves. The presale
 * lists take the same factory bundle as the marketplace branch. Chat arguments are read from the
 * path and the query by a function of their own.
 */
#include "app/routes/profile_routes.h"

#include "app/routes/books_routes.h"
#include "core/navigation/route_args.h"
#include "features/author_books/presentation/pages/my_author_books_page.h"
#include "features/author_registration/presentation/pages/author_registration_page.h"
#include "features/catalog/presentation/pages/catalog_list_pages.h"
#include "features/messages/presentation/pages/chat_page.h"
#include "features/messages/presentation/pages/messages_list_page.h"
#include "features/moderation/presentation/pages/blocked_users_page.h"
#include "features/presales/presentation/pages/presale_pay_page.h"
#include "features/profile/presentation/pages/account_security_page.h"
#include "features/profile/presentation/pages/delete_account_page.h"
#include "features/profile/presentation/pages/edit_profile_page.h"
#include "features/profile/presentation/pages/notifications_page.h"
#include "features/profile/presentation/pages/payout_methods_page.h"
#include "features/profile/presentation/pages/profile_page.h"
#include "features/users/presentation/pages/public_user_profile_page.h"
#include "features/wallet/presentation/pages/wallet_deposit_page.h"
#include "features/wallet/presentation/pages/wallet_page.h"

namespace kiru {

// Besides returning routes, this sets factories that belong to the page classes, not to a route,
// so it must run before either page uses its factory. The factories make pages without a parent,
// which the code that opens them must take over. Calling it again installs equivalent factories.
RouteList profileBranchRoutes()
{
    // The hub's "Blocked users" row pushes its page, which has no path.
    ProfilePage::setBlockedUsersPageBuilder([] { return new BlockedUsersPage; });
    // A presale payment short of money opens the deposit page, which has a
    // path of its own here but is pushed above the payment wherever it is.
    PresalePayPage::setWalletDepositPageBuilder([] { return new WalletDepositPage; });
    // "/account" and "/account/delete" are separate top-level entries, so the delete page is not a
    // child of the security page, unlike "/wallet/deposit" under "/wallet".
    return {
        {QStringLiteral("/profile"),
         pageOf<ProfilePage>(),
         {{QStringLiteral("edit"), pageOf<EditProfilePage>(), {}, {}}},
         {}},
        {QStringLiteral("/users/:id"),
         [](const RouteState &state, QWidget *parent) {
             // The path has no list above it: "/users" alone is not a route in this table.
             return new PublicUserProfilePage(pathId(state, QStringLiteral("id")), parent);
         },
         {},
         {}},
        {QStringLiteral("/account"), pageOf<AccountSecurityPage>(), {}, {}},
        {QStringLiteral("/account/delete"), pageOf<DeleteAccountPage>(), {}, {}},
        {QStringLiteral("/account-settings"), pageOf<PayoutMethodsPage>(), {}, {}},
        {QStringLiteral("/notifications"), pageOf<NotificationsPage>(), {}, {}},
        {QStringLiteral("/my-presale-orders"),
         [](const RouteState &, QWidget *parent) { return new MyPresaleOrdersPage(presalePages(), parent); },
         {},
         {}},
        {QStringLiteral("/my-presales"),
         [](const RouteState &, QWidget *parent) { return new MyPresalesPage(presalePages(), parent); },
         {},
         {}},
        {QStringLiteral("/my-pdf"), pageOf<MyPdfSellerPage>(), {}, {}},
        {QStringLiteral("/author/books"), pageOf<MyAuthorBooksPage>(), {}, {}},
        {QStringLiteral("/author/register"), pageOf<AuthorRegistrationPage>(), {}, {}},
        {QStringLiteral("/wallet"),
         pageOf<WalletPage>(),
         {{QStringLiteral("deposit"), pageOf<WalletDepositPage>(), {}, {}}},
         {}},
        {QStringLiteral("/messages"),
         pageOf<MessagesListPage>(),
         {{QStringLiteral(":userId"),
           [](const RouteState &state, QWidget *parent) {
               // The support flag only asks for the support look; the chat
               // shows it once the web service names this user as support.
               const ChatArgs args = chatArgs(state);
               // "/messages/15?book_id=3" opens the chat with user 15 about book 3.
               return new ChatPage(args.userId, args.bookId, parent);
           },
           {},
           {}}},
         {}},
    };
}

// The values are positional and must follow the field order of ChatArgs: user, book, support flag.
// The user comes from the path, whose parameter is named "userId", and the other two come from the
// query.
ChatArgs chatArgs(const RouteState &state)
{
    return {pathId(state, QStringLiteral("userId")), queryId(state, QStringLiteral("book_id")),
            queryFlag(state, QStringLiteral("support"))};
}

} // namespace kiru
