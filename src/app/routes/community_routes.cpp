/*
 * Builds the route table of the community branch and reads the arguments of its pages from path,
 * query and the extra value carried by a navigation. The table starts with the delivery route, and
 * the connected-content and resource routes come from functions of their own that are pushed into
 * the same list. Help, about and legal texts go through one lookup by key, which picks either a
 * bridged web page or a plain information page. One route observer is shared by all resource
 * detail pages for the life of the process.
 */
#include "app/routes/community_routes.h"

#include "core/navigation/route_args.h"
#include "core/navigation/route_aware_observer.h"
#include "features/auctions/presentation/pages/auctions_page.h"
#include "features/awards/presentation/pages/award_detail_page.h"
#include "features/awards/presentation/pages/awards_page.h"
#include "features/bulk_sellers/presentation/pages/bulk_sellers_page.h"
#include "features/community_hub/presentation/pages/community_hub_page.h"
#include "features/connections/presentation/pages/connected_content_page.h"
#include "features/delivery/presentation/pages/delivery_page.h"
#include "features/donations/presentation/pages/donate_books_form_page.h"
#include "features/donations/presentation/pages/donate_books_page.h"
#include "features/events/presentation/pages/event_detail_page.h"
#include "features/events/presentation/pages/event_form_page.h"
#include "features/events/presentation/pages/events_list_page.h"
#include "features/lottery/presentation/pages/lottery_page.h"
#include "features/posts/presentation/pages/create_post_page.h"
#include "features/posts/presentation/pages/post_detail_page.h"
#include "features/posts/presentation/pages/post_route_extra.h"
#include "features/posts/presentation/pages/posts_list_page.h"
#include "features/profile/presentation/pages/about_page.h"
#include "features/profile/presentation/pages/help_hub_page.h"
#include "features/profile/presentation/pages/info_page.h"
#include "features/public_resources/presentation/pages/public_resource_detail_page.h"
#include "features/public_resources/presentation/pages/public_resource_directory_page.h"
#include "features/public_resources/presentation/pages/public_resource_profile_page.h"
#include "features/public_resources/presentation/pages/public_resources_page.h"
#include "features/quiz/presentation/pages/quiz_page.h"
#include "features/reviews/presentation/pages/review_detail_page.h"
#include "features/reviews/presentation/pages/reviewer_studio_page.h"
#include "features/reviews/presentation/pages/reviews_list_page.h"
#include "features/reviews/presentation/pages/write_review_page.h"
#include "features/webview_bridge/presentation/pages/bridged_web_view_page.h"

namespace kiru {

// Returns a list rather than a single route, so the branch can start from it and push the rest
// behind.
RouteList deliveryRoutes()
{
    return {{QStringLiteral("/delivery"), pageOf<DeliveryPage>(), {}, {}}};
}

// Two path parameters choose the page: "/book-community/author/7" gives the type "author" and the
// id 7.
AppRoute connectedContentRoute()
{
    return {QStringLiteral("/book-community/:type/:id"),
            [](const RouteState &state, QWidget *parent) {
                // The type is passed on as plain text without a check here, so the page has to
                // cope with a word it does not know. A missing one becomes an empty string.
                return new ConnectedContentPage(state.pathParameter(QStringLiteral("type")).value_or(QString()),
                                                pathId(state, QStringLiteral("id")), parent);
            },
            {},
            {}};
}

namespace {

// The builder of the information page of a key (see infoPageFor).
PageBuilder infoPage(const QString &key)
{
    // The key is captured by value because the builder runs long after the caller's string is
    // gone. The lookup in infoPageFor happens each time the page is built, not when the table is
    // made.
    return [key](const RouteState &, QWidget *parent) { return infoPageFor(key, parent); };
}

} // namespace

// Starts from the delivery list and appends in order, so the delivery route stays first. Within
// each group the fixed child names come before ":id", which could otherwise be matched by a word
// such as "create" or "studio".
RouteList communityBranchRoutes()
{
    RouteList routes = deliveryRoutes();
    // After the delivery routes, in this order: "/book-community/:type/:id",
    // "/community", "/resources" (children "organizations" with ":id",
    // "venues" with ":id", ":id"), "/reviews" ("write", "studio", ":id"),
    // "/lottery", "/auctions", "/quiz", "/events" ("create", ":id/edit",
    // ":id"), "/posts" ("create", ":id/edit", ":id"), "/donate-books"
    // ("create"), "/bulk-sellers", "/awards" (":id"), then the help, about
    // and legal pages below; each added with its pages.
    routes.push_back(connectedContentRoute());
    routes.push_back({QStringLiteral("/community"), pageOf<CommunityHubPage>(), {}, {}});
    // Brings its whole subtree of directories and profiles along as one entry.
    routes.push_back(publicResourceRoutes());
    // "write" and "studio" take nothing from the location; only a single review needs its id from
    // the path.
    routes.push_back({QStringLiteral("/reviews"),
                      pageOf<ReviewsListPage>(),
                      {{QStringLiteral("write"), pageOf<WriteReviewPage>(), {}, {}},
                       {QStringLiteral("studio"), pageOf<ReviewerStudioPage>(), {}, {}},
                       {QStringLiteral(":id"),
                        [](const RouteState &state, QWidget *parent) {
                            return new ReviewDetailPage(pathId(state, QStringLiteral("id")), parent);
                        },
                        {},
                        {}}},
                      {}});
    routes.push_back({QStringLiteral("/lottery"), pageOf<LotteryPage>(), {}, {}});
    routes.push_back({QStringLiteral("/auctions"), pageOf<AuctionsPage>(), {}, {}});
    routes.push_back({QStringLiteral("/quiz"), pageOf<QuizPage>(), {}, {}});
    // Creating and editing share EventFormPage: std::nullopt opens an empty form, an id opens that
    // event. ":id/edit" is a sibling of ":id", not its child, so the event's own page is not the
    // parent route of its editor.
    routes.push_back({QStringLiteral("/events"),
                      pageOf<EventsListPage>(),
                      {{QStringLiteral("create"),
                        [](const RouteState &, QWidget *parent) { return new EventFormPage(std::nullopt, parent); },
                        {},
                        {}},
                       {QStringLiteral(":id/edit"),
                        [](const RouteState &state, QWidget *parent) {
                            // "/events/8/edit" hands the form the id 8, read from the same ":id"
                            // name that the detail route uses.
                            return new EventFormPage(editId(state, QStringLiteral("id")), parent);
                        },
                        {},
                        {}},
                       {QStringLiteral(":id"),
                        [](const RouteState &state, QWidget *parent) {
                            return new EventDetailPage(pathId(state, QStringLiteral("id")), parent);
                        },
                        {},
                        {}}},
                      {}});
    // The post editor follows the same pattern as the event form: empty arguments for "create",
    // and createPostArgs for ":id/edit".
    routes.push_back(
        {QStringLiteral("/posts"),
         pageOf<PostsListPage>(),
         {{QStringLiteral("create"),
           [](const RouteState &, QWidget *parent) { return new CreatePostPage({}, parent); },
           {},
           {}},
          {QStringLiteral(":id/edit"),
           [](const RouteState &state, QWidget *parent) { return new CreatePostPage(createPostArgs(state), parent); },
           {},
           {}},
          {QStringLiteral(":id"),
           [](const RouteState &state, QWidget *parent) {
               // "/posts/4?focus=comment" opens post 4 with the flag set; another value of "focus"
               // leaves it unset.
               return new PostDetailPage(pathId(state, QStringLiteral("id")),
                                         queryFlag(state, QStringLiteral("focus"), QStringLiteral("comment")), parent);
           },
           {},
           {}}},
         {}});
    routes.push_back({QStringLiteral("/donate-books"),
                      pageOf<DonateBooksPage>(),
                      {{QStringLiteral("create"), pageOf<DonateBooksFormPage>(), {}, {}}},
                      {}});
    routes.push_back({QStringLiteral("/bulk-sellers"), pageOf<BulkSellersPage>(), {}, {}});
    // The award list needs nothing from the location, and a single award is a child that reads its
    // id from the path.
    routes.push_back({QStringLiteral("/awards"),
                      pageOf<AwardsPage>(),
                      {{QStringLiteral(":id"),
                        [](const RouteState &state, QWidget *parent) {
                            return new AwardDetailPage(pathId(state, QStringLiteral("id")), parent);
                        },
                        {},
                        {}}},
                      {}});
    // The hub is a page of its own and takes a first search from the query; the text behind the
    // key "help" is its child "/help/faq".
    routes.push_back(
        {QStringLiteral("/help"),
         [](const RouteState &state, QWidget *parent) { return new HelpHubPage(helpInitialSearch(state), parent); },
         {{QStringLiteral("faq"), infoPage(QStringLiteral("help")), {}, {}}},
         {}});
    // Like help, the page itself is native to the app, and the text behind the key "about" sits
    // one level below, at "/about/full".
    routes.push_back({QStringLiteral("/about"),
                      pageOf<AboutPage>(),
                      {{QStringLiteral("full"), infoPage(QStringLiteral("about")), {}, {}}},
                      {}});
    // The legal pages have no hub above them, so these paths lead straight to infoPageFor.
    routes.push_back({QStringLiteral("/privacy"), infoPage(QStringLiteral("privacy")), {}, {}});
    routes.push_back({QStringLiteral("/terms"), infoPage(QStringLiteral("terms")), {}, {}});
    return routes;
}

// The id is set whether or not a post came along, since it tells the editor which post to save.
// The text fields are filled only from the extra value, which a location opened by its path alone
// does not carry.
CreatePostArgs createPostArgs(const RouteState &state)
{
    CreatePostArgs args;
    args.id = editId(state, QStringLiteral("id"));
    // The post handed along by its page fills the form; otherwise the
    // editor loads it.
    if (const PostRef post = postFromRouteExtra(state.extra)) {
        // Copies the values into the arguments, so later edits in the form leave the shared post
        // untouched.
        args.title = post->title;
        args.content = post->content;
        args.imageUrl = post->imageUrl;
        args.related = post->related;
    }
    return args;
}

// Builds one of two page types, hence the common QWidget return. The caller owns the page when no
// parent is given.
QWidget *infoPageFor(const QString &key, QWidget *parent)
{
    // The entry supplies both the site path to load and the title; a key without an entry falls
    // through to the plain page below.
    if (const std::optional<InfoPageEntry> entry = InfoPage::entryFor(key))
        return new BridgedWebViewPage(entry->sitePath, true, entry->title, parent);
    return new InfoPage(parent);
}

// Two small lambdas build the directory subtrees, which differ only in isVenue. The result is
// "/resources", "/resources/organizations", "/resources/venues", a ":id" below each directory, and
// "/resources/:id" for a resource itself.
AppRoute publicResourceRoutes()
{
    // The flag is captured by value in the page builder, which outlives this lambda's call.
    // "/resources/venues/7" reaches the profile page with id 7 and isVenue true.
    const auto profile = [](bool isVenue) {
        return AppRoute{QStringLiteral(":id"),
                        [isVenue](const RouteState &state, QWidget *parent) {
                            return new PublicResourceProfilePage(pathId(state, QStringLiteral("id")), isVenue, parent);
                        },
                        {},
                        {}};
    };
    // One flag sets the path segment, the directory page and the profile child together, so a
    // venue directory cannot lead to organization profiles.
    const auto directory = [profile](bool isVenue) {
        return AppRoute{
            QString::fromLatin1(isVenue ? "venues" : "organizations"),
            [isVenue](const RouteState &, QWidget *parent) { return new PublicResourceDirectoryPage(isVenue, parent); },
            {profile(isVenue)},
            {}};
    };
    // Both directories are listed ahead of ":id", because "venues" and "organizations" have the
    // same one-segment shape as a resource id.
    return {QStringLiteral("/resources"),
            [](const RouteState &state, QWidget *parent) {
                return new PublicResourcesPage(publicResourceFilterArgs(state), QStringLiteral("Community resources"),
                                               nullptr, nullptr, parent);
            },
            {directory(false),
             directory(true),
             {QStringLiteral(":id"),
              [](const RouteState &state, QWidget *parent) {
                  // Each detail page gets the same observer, so whatever drives it must use the
                  // one from publicResourceRouteObserver too; a separate instance would not reach
                  // these pages.
                  return new PublicResourceDetailPage(pathId(state, QStringLiteral("id")),
                                                      publicResourceRouteObserver(), parent);
              },
              {},
              {}}},
            {}};
}

// The static is created on the first call, and later calls return another shared pointer to the
// same object. The static keeps its own reference, so the observer survives even when no page
// holds it.
std::shared_ptr<RouteAwareObserver> publicResourceRouteObserver()
{
    static const auto observer = std::make_shared<RouteAwareObserver>();
    return observer;
}

// Each filter is read on its own, so several can be combined: "/resources?book_id=3&search=map"
// sets bookId and search together.
PublicResourceFilterArgs publicResourceFilterArgs(const RouteState &state)
{
    PublicResourceFilterArgs args;
    args.bookId = queryId(state, QStringLiteral("book_id"));
    args.authorId = queryId(state, QStringLiteral("author_id"));
    args.organizationId = queryId(state, QStringLiteral("organization_id"));
    args.venueId = queryId(state, QStringLiteral("venue_id"));
    args.subjectId = queryId(state, QStringLiteral("subject_id"));
    // Kept optional, unlike the search text, so an absent source type differs from an empty one.
    args.sourceType = state.query(QStringLiteral("source_type"));
    args.sourceId = queryId(state, QStringLiteral("source_id"));
    args.search = queryText(state, QStringLiteral("search"));
    return args;
}

// "q" comes first here, the reverse of the book list, where "search" wins.
// "/help?q=refund&search=order" starts with "refund".
std::optional<QString> helpInitialSearch(const RouteState &state)
{
    if (std::optional<QString> q = state.query(QStringLiteral("q")))
        return q;
    return state.query(QStringLiteral("search"));
}

} // namespace kiru
