/*
 * Keeps who follows whom and switches a follow on or off for the signed-in account. One
 * SampleFollows object is shared by this route, the posts feed and the caller, so a toggle shows
 * at once in the follower counts of posts.
 */
#include <QJsonObject>
#include <memory>

#include "sample_routes.h"

namespace kiru::sample {

// Adds the stored pairs to a base number: a base of 3 and two accounts following the user give 5.
int SampleFollows::followersOf(int userId) const
{
    int count = baseFollowers.value(userId);
    for (const auto &[follower, followed] : following) {
        if (followed == userId)
            ++count;
    }
    return count;
}

bool SampleFollows::follows(int accountId, int userId) const
{
    return following.contains({accountId, userId});
}

std::shared_ptr<SampleFollows> registerPostsRoutes(SampleContext &context)
{
    SampleStore &store = context.store;
    auto follows = std::make_shared<SampleFollows>();
    context.server.on(QStringLiteral("/api/toggle-follow.php"), [&store, follows](const httpkit::HttpRequest &request) {
        const SampleStore::Account *account = store.signedIn(request);
        if (!account)
            return fail(QStringLiteral("Please sign in to follow users."), 401);
        if (request.method != "POST")
            return fail(QStringLiteral("Method not allowed"), 405);
        const int userId = request.json().value(QStringLiteral("following_id")).toInt();
        if (userId <= 0)
            return fail(QStringLiteral("Choose a user to follow"));
        if (userId == account->id)
            return fail(QStringLiteral("You cannot follow yourself"));
        // The flag is read before the set changes and the count after it, so the reply already
        // includes this toggle.
        const QPair<int, int> pair{account->id, userId};
        const bool nowFollowing = !follows->following.contains(pair);
        if (nowFollowing)
            follows->following.insert(pair);
        else
            follows->following.remove(pair);
        return ok({{QStringLiteral("is_following"), nowFollowing},
                   {QStringLiteral("action"), nowFollowing ? QStringLiteral("followed") : QStringLiteral("unfollowed")},
                   {QStringLiteral("followers_count"), follows->followersOf(userId)}});
    });
    registerPostsFeedRoutes(context, follows);
    return follows;
}

} // namespace kiru::sample
