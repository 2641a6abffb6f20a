#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "core/navigation/app_route.h"
#include "features/posts/presentation/pages/create_post_page.h"
#include "features/public_resources/domain/public_resource.h"

class QWidget;

namespace kiru {

class RouteAwareObserver;

// The delivery page's route, first in the community branch.
RouteList deliveryRoutes();
// Shell branch 2: the community area, help, about and the legal pages.
RouteList communityBranchRoutes();

// The post editor's arguments for "/posts/:post/edit": the id, and the
// post's values when the navigation carried the post.
CreatePostArgs createPostArgs(const RouteState &state);

// The information page of a key ("help", "about", "privacy", "terms"): the
// web-view bridge page of its site path, for guests too; an InfoPage saying
// "Page not found" for any other key.
QWidget *infoPageFor(const QString &key, QWidget *parent = nullptr);

// Watches the community branch's stack for the resource player, which
// pauses while another page covers it.
std::shared_ptr<RouteAwareObserver> publicResourceRouteObserver();

// The resource filter of "/resources", from its query.
using PublicResourceFilterArgs = PublicResourceFilter;
PublicResourceFilterArgs publicResourceFilterArgs(const RouteState &state);
// "/resources" with its directories, profiles and resources.
AppRoute publicResourceRoutes();

// "/book-community/:type/:id": the page of one connected-content hub.
AppRoute connectedContentRoute();

// The help hub's first search: "q", else "search", else none.
std::optional<QString> helpInitialSearch(const RouteState &state);

} // namespace kiru
