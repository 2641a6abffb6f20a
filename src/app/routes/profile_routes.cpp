#include "app/routes/profile_routes.h"

#include "core/navigation/route_args.h"
#include "features/catalog/presentation/pages/catalog_list_pages.h"
#include "features/profile/presentation/pages/account_security_page.h"
#include "features/profile/presentation/pages/delete_account_page.h"
#include "features/profile/presentation/pages/edit_profile_page.h"
#include "features/profile/presentation/pages/notifications_page.h"
#include "features/profile/presentation/pages/payout_methods_page.h"
#include "features/profile/presentation/pages/profile_page.h"
#include "features/wallet/presentation/pages/wallet_deposit_page.h"
#include "features/wallet/presentation/pages/wallet_page.h"

namespace kiru {

RouteList profileBranchRoutes()
{
    // Still to come with their pages: "/users/:id" (after "/profile"),
    // "/author/books" and "/author/register" (between "/my-pdf" and
    // "/wallet"), and
    // "/messages" (child ":userId") after "/wallet".
    return {
        {QStringLiteral("/profile"),
         [](const RouteState &) { return new ProfilePage; },
         {{QStringLiteral("edit"), [](const RouteState &) { return new EditProfilePage; }, {}, {}}},
         {}},
        {QStringLiteral("/account"), [](const RouteState &) { return new AccountSecurityPage; }, {}, {}},
        {QStringLiteral("/account/delete"), [](const RouteState &) { return new DeleteAccountPage; }, {}, {}},
        {QStringLiteral("/account-settings"), [](const RouteState &) { return new PayoutMethodsPage; }, {}, {}},
        {QStringLiteral("/notifications"), [](const RouteState &) { return new NotificationsPage; }, {}, {}},
        {QStringLiteral("/my-presale-orders"), [](const RouteState &) { return new MyPresaleOrdersPage; }, {}, {}},
        {QStringLiteral("/my-presales"), [](const RouteState &) { return new MyPresalesPage; }, {}, {}},
        {QStringLiteral("/my-pdf"), [](const RouteState &) { return new MyPdfSellerPage; }, {}, {}},
        {QStringLiteral("/wallet"),
         [](const RouteState &) { return new WalletPage; },
         {{QStringLiteral("deposit"), [](const RouteState &) { return new WalletDepositPage; }, {}, {}}},
         {}},
    };
}

ChatArgs chatArgs(const RouteState &state)
{
    return {pathId(state, QStringLiteral("userId")), queryId(state, QStringLiteral("book_id")),
            queryFlag(state, QStringLiteral("support"))};
}

} // namespace kiru
