/*
 * Turns the JSON objects of posts and comments into the entities the rest of the app uses.
 * PostModel::fromJson passes the members through small helpers that settle missing values, second
 * key names and the different forms of a flag. The remote data source calls the fromJson
 * functions, and the repository then takes the entities out of the models.
 */
#include "features/posts/data/models/post_model.h"

#include <QLatin1String>

#include "core/utils/json_parse.h"
#include "core/utils/media_url.h"

namespace kiru {

namespace {

// The first of two keys that is present and not null.
QJsonValue postValueOf(const QJsonObject &object, QLatin1String first, QLatin1String second)
{
    // Only an absent or null value gives way to the second key. With a `user_id` of 0 and an
    // `author_id` of 7 the result is 0.
    const QJsonValue value = object.value(first);
    return value.isUndefined() || value.isNull() ? object.value(second) : value;
}

std::optional<QString> postMediaUrl(const QJsonValue &value)
{
    // An address that resolves to nothing becomes no value, so holders need not tell an empty
    // address from a missing one.
    const QString url = resolveMediaUrl(asText(value));
    return url.isEmpty() ? std::nullopt : std::optional<QString>(url);
}

// A name the web service sent as an object or a list is no name: it reads
// empty rather than as its JSON text.
std::optional<QString> postNameOrNull(const QJsonValue &value)
{
    if (value.isObject() || value.isArray())
        return QString(QLatin1String(""));
    return asTextOrNull(value);
}

} // namespace

bool postFlagIsSet(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() == 1.0;
    return value.isString() && value.toString() == QLatin1String("1");
}

PostModel PostModel::fromJson(const QJsonObject &object)
{
    PostModel model;
    // A reference into the model, so the assignments below fill the record that is returned.
    PostEntity &post = model.post;
    post.id = asIntOr(object.value(QLatin1String("post_id")));
    post.userId = asIntOr(postValueOf(object, QLatin1String("user_id"), QLatin1String("author_id")));
    post.title = asText(object.value(QLatin1String("title")));
    post.content = asText(object.value(QLatin1String("content")));
    // The key is chosen before the name is read: an object under `full_name` gives an empty name,
    // and `author_name` is not tried.
    post.authorName = postNameOrNull(postValueOf(object, QLatin1String("full_name"), QLatin1String("author_name")));
    post.authorImageUrl = postMediaUrl(object.value(QLatin1String("profile_image")));
    post.imageUrl = postMediaUrl(postValueOf(object, QLatin1String("image_url"), QLatin1String("image_path")));
    post.likesCount = asIntOr(object.value(QLatin1String("likes_count")));
    post.commentsCount = asIntOr(object.value(QLatin1String("comments_count")));
    post.followersCount = asIntOr(object.value(QLatin1String("followers_count")));
    post.isLiked = postFlagIsSet(object.value(QLatin1String("is_liked")));
    post.isFollowing = postFlagIsSet(object.value(QLatin1String("is_following")));
    post.isOwnPost = postFlagIsSet(object.value(QLatin1String("is_own_post")));
    post.category = postNameOrNull(postValueOf(object, QLatin1String("category"), QLatin1String("category_name")));
    post.approvalStatus = asTextOrNull(object.value(QLatin1String("approval_status")));
    // An absent `related` gives an empty list, the same as a post without links.
    post.related = ContentLink::parse(object.value(QLatin1String("related")));
    return model;
}

PostCommentModel PostCommentModel::fromJson(const QJsonObject &object)
{
    PostCommentModel model;
    model.comment.comment = asText(object.value(QLatin1String("comment")));
    model.comment.authorName = postNameOrNull(object.value(QLatin1String("full_name")));
    return model;
}

} // namespace kiru
