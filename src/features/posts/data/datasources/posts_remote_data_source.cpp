/*
 * Sends the posts requests to the web service and turns the replies into models. An operation
 * builds its query or body, awaits the shared client and passes the reply through postsReply,
 * which throws unless the reply reports success, so members are read from successful replies
 * alone. Creating and updating a post meet in sendPost, where the presence of an id and of an
 * image path decides what is sent and in which form. The object keeps nothing but the client, so
 * its operations need no particular order.
 */
#include "features/posts/data/datasources/posts_remote_data_source.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "core/network/reply_envelope.h"
#include "core/utils/json_parse.h"

namespace kiru {

namespace {

// One path serves the list, a single post, creation and update; the method, the query and the body
// tell them apart.
const QString kPostsPath = QStringLiteral("/api/posts.php");
const QString kPostLikePath = QStringLiteral("/api/toggle-post-like.php");
const QString kFollowPath = QStringLiteral("/api/toggle-follow.php");
const QString kPostCommentPath = QStringLiteral("/api/post-comment.php");
// Sent as `limit` with each page request, so the length of a page is asked for here and not by the
// caller.
constexpr int kPostsPageSize = 20;

// The reply as a map when its `success` is the JSON true; otherwise throws
// its `message`, or `fallback` when it has none.
QJsonObject postsReply(const ApiResponse &response, const QString &fallback)
{
    // The body decides, not the HTTP status: a reply with a good status still throws when its
    // `success` is not true. The status only travels along in the exception.
    QJsonObject map = ApiClient::asMap(response);
    if (!isSuccessful(map))
        throw AppException(replyMessage(map, fallback), response.statusCode);
    return map;
}

// The objects of a list member, absent or null giving none; other elements
// are skipped.
QList<QJsonObject> postsObjects(const QJsonValue &value)
{
    // toArray gives an empty array for a value of another type, so a text or a number also yields
    // no objects instead of an error. A list of an object, 5, null and an object gives two
    // objects.
    QList<QJsonObject> objects;
    const QJsonArray items = value.toArray();
    for (const QJsonValue item : items) {
        if (item.isObject())
            objects.append(item.toObject());
    }
    return objects;
}

} // namespace

PostsRemoteDataSourceImpl::PostsRemoteDataSourceImpl(std::shared_ptr<ApiClient> client) : m_client(std::move(client)) {}

QCoro::Task<QList<PostModel>> PostsRemoteDataSourceImpl::getPosts(int page)
{
    const KeyValues query{{QStringLiteral("page"), page}, {QStringLiteral("limit"), kPostsPageSize}};
    const ApiResponse response = co_await m_client->get(kPostsPath, query);
    const QJsonObject map = postsReply(response, QStringLiteral("Failed to load posts"));
    QList<PostModel> posts;
    // A successful reply without `posts` gives an empty page, not an error.
    for (const QJsonObject &object : postsObjects(map.value(QLatin1String("posts"))))
        posts.append(PostModel::fromJson(object));
    co_return posts;
}

QCoro::Task<PostDetailModel> PostsRemoteDataSourceImpl::getPostDetail(int id)
{
    const KeyValues query{{QStringLiteral("id"), id}};
    const ApiResponse response = co_await m_client->get(kPostsPath, query);
    const QString fallback = QStringLiteral("Failed to load post");
    const QJsonObject map = postsReply(response, fallback);
    // Success alone is not enough here: a reply that has no `post`, or a null one, fails the same
    // way as an unsuccessful reply, with its own message or the fallback.
    const QJsonValue post = map.value(QLatin1String("post"));
    if (post.isUndefined() || post.isNull())
        throw AppException(replyMessage(map, fallback), response.statusCode);
    PostDetailModel detail{PostModel::fromJson(post.toObject()), {}};
    for (const QJsonObject &object : postsObjects(map.value(QLatin1String("comments"))))
        detail.comments.append(PostCommentModel::fromJson(object));
    co_return detail;
}

QCoro::Task<bool> PostsRemoteDataSourceImpl::toggleLike(int postId)
{
    const JsonBody body(KeyValues{{QStringLiteral("post_id"), postId}});
    const ApiResponse response = co_await m_client->post(kPostLikePath, body);
    const QJsonObject map = postsReply(response, QStringLiteral("Failed to toggle like"));
    // Either of two members can report a like: `liked` as the JSON true, or `action` with the text
    // "liked". A `liked` of 1 is not a JSON boolean, so `action` decides then.
    const QJsonValue liked = map.value(QLatin1String("liked"));
    if (liked.isBool() && liked.toBool())
        co_return true;
    co_return asText(map.value(QLatin1String("action"))) == QLatin1String("liked");
}

QCoro::Task<FollowToggleResult> PostsRemoteDataSourceImpl::toggleFollow(int userId)
{
    const JsonBody body(KeyValues{{QStringLiteral("following_id"), userId}});
    const ApiResponse response = co_await m_client->post(kFollowPath, body);
    const QJsonObject map = postsReply(response, QStringLiteral("Failed to update follow"));
    FollowToggleResult result;
    // One of the two members is enough. `is_following` is read as a post's flag, so 1 and "1"
    // count as well as true; failing that, the `action` text "followed" sets it.
    result.isFollowing = postFlagIsSet(map.value(QLatin1String("is_following"))) ||
                         asText(map.value(QLatin1String("action"))) == QLatin1String("followed");
    result.followersCount = asIntOr(map.value(QLatin1String("followers_count")));
    co_return result;
}

QCoro::Task<> PostsRemoteDataSourceImpl::addComment(int postId, QString comment)
{
    const JsonBody body(KeyValues{{QStringLiteral("post_id"), postId}, {QStringLiteral("comment"), comment}});
    const ApiResponse response = co_await m_client->post(kPostCommentPath, body);
    // The decoded reply is not needed; the call is here because it throws when the comment was
    // refused.
    postsReply(response, QStringLiteral("Failed to comment"));
}

QCoro::Task<int> PostsRemoteDataSourceImpl::createPost(QString title, QString content, std::optional<QString> imagePath,
                                                       std::optional<QList<ContentLink>> links)
{
    const QString fallback = QStringLiteral("Failed to create post");
    // Without an id sendPost leaves out `action` and `post_id`, which is what makes this a new
    // post.
    const QJsonObject map = co_await sendPost(std::nullopt, std::move(title), std::move(content), std::move(imagePath),
                                              std::move(links), fallback);
    co_return asIntOr(map.value(QLatin1String("post_id")));
}

QCoro::Task<int> PostsRemoteDataSourceImpl::updatePost(int postId, QString title, QString content,
                                                       std::optional<QString> imagePath,
                                                       std::optional<QList<ContentLink>> links)
{
    const QString fallback = QStringLiteral("Failed to update post");
    const QJsonObject map = co_await sendPost(postId, std::move(title), std::move(content), std::move(imagePath),
                                              std::move(links), fallback);
    // Falls back to the id that was given: updating post 7 gives 7 even when the reply reports
    // success without a readable `post_id`.
    co_return asInt(map.value(QLatin1String("post_id"))).value_or(postId);
}

// The parameters are taken by value so that the coroutine owns them while it is suspended;
// references to a caller's temporaries could dangle by the time the request is sent.
QCoro::Task<QJsonObject> PostsRemoteDataSourceImpl::sendPost(std::optional<int> postId, QString title, QString content,
                                                             std::optional<QString> imagePath,
                                                             std::optional<QList<ContentLink>> links, QString fallback)
{
    // An empty path counts as no image, so the post then goes as JSON and has no `image` part.
    const bool multipart = imagePath && !imagePath->isEmpty();
    KeyValues fields;
    if (postId) {
        fields.append({QStringLiteral("action"), QStringLiteral("update")});
        // A form field is text; the JSON body keeps the number.
        fields.append({QStringLiteral("post_id"), multipart ? QVariant(QString::number(*postId)) : QVariant(*postId)});
    }
    fields.append({QStringLiteral("title"), title});
    fields.append({QStringLiteral("content"), content});
    // Set for new and changed posts alike; no parameter chooses another category.
    fields.append({QStringLiteral("category"), QStringLiteral("general")});
    // The list goes as JSON text inside a single field, in the JSON body as well as in the form,
    // and not as a nested array.
    if (links)
        fields.append({QStringLiteral("related"), QString::fromUtf8(ContentLink::listJsonText(*links))});
    // Declared before the branches so that both kinds of request end in the same success check.
    ApiResponse response;
    if (multipart) {
        MultipartFiles files;
        files.fileField = QStringLiteral("image");
        files.filePath = *imagePath;
        response = co_await m_client->postMultipart(kPostsPath, fields, files);
    } else {
        const JsonBody body(fields);
        response = co_await m_client->post(kPostsPath, body);
    }
    // The fallback comes from the caller, so a failed update and a failed creation read
    // differently when the reply has no message.
    co_return postsReply(response, fallback);
}

} // namespace kiru
