/*
 * Keeps one process-wide sign-in callback and opens pages on the router found from a widget; with
 * no router there, nothing opens.
 */
#include "core/navigation/navigation_helpers.h"

#include "core/navigation/app_paths.h"
#include "core/navigation/app_router.h"

namespace kiru {

namespace {
std::function<bool()> &signedInReader()
{
    static std::function<bool()> reader;
    return reader;
}
} // namespace

void setSignedInReader(std::function<bool()> reader)
{
    signedInReader() = std::move(reader);
}

bool isSignedIn()
{
    const auto &reader = signedInReader();
    // Calling an empty std::function throws, so its presence is tested first: before a reader is
    // set the answer is false.
    return reader && reader();
}

QCoro::Task<QVariant> openAuthedRoute(QWidget *from, QString location)
{
    AppRouter *router = AppRouter::of(from);
    if (!router)
        co_return QVariant();
    const QString target = isSignedIn() ? location : loginLocation(location);
    co_return co_await router->pushForResult(target);
}

void openPublicUserProfile(QWidget *from, int userId)
{
    AppRouter *router = AppRouter::of(from);
    if (router && userId > 0)
        router->push(QStringLiteral("/users/%1").arg(userId));
}

} // namespace kiru
