/*
 * Fetches and changes reviews through two endpoints and turns the replies into entities. The
 * operations share one path: build a query or body, await the client, pass the response to
 * communityReply with a fallback error text, then hand the wanted member to a model parser. View
 * recording is the exception: it is started without being awaited when a book's top reviews are
 * loaded, and it logs its failures instead of throwing them.
 */
#include "features/reviews/data/datasources/reviews_remote_data_source.h"

#include <QJsonObject>
#include <QSet>
#include <QVariantList>

#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "core/network/reply_envelope.h"
#include "core/utils/json_parse.h"
#include "core/utils/logging.h"
#include "features/community/data/datasources/community_reply.h"
#include "features/reviews/data/models/review_model.h"
#include "features/reviews/data/models/reviewer_studio_model.h"

namespace kiru {

namespace {

const QString kReviewsPath = QStringLiteral("/api/reviews-api.php");
const QString kReviewerMonetizationPath = QStringLiteral("/api/reviewer-monetization-api.php");

// Reads the list from `reviews`, else from `items`, and keeps the order of the reply.
QList<ReviewEntity> reviewsOf(const QJsonObject &map)
{
    QList<ReviewEntity> reviews;
    for (const QJsonObject &item :
         communityItemList(communityValueOf(map, QLatin1String("reviews"), QLatin1String("items"))))
        reviews.append(parseReview(item));
    return reviews;
}

// The action name is read as Latin-1, so pass plain ASCII literals.
KeyValues reviewActionQuery(const char *action)
{
    return {{QStringLiteral("action"), QString::fromLatin1(action)}};
}

} // namespace

ReviewsRemoteDataSourceImpl::ReviewsRemoteDataSourceImpl(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<QList<ReviewEntity>> ReviewsRemoteDataSourceImpl::getReviews()
{
    const ApiResponse response = co_await m_client->get(kReviewsPath);
    co_return reviewsOf(communityReply(response, requestFailedText()));
}

// Uses the same path as the full list; the `id` in the query is what asks for a single review.
QCoro::Task<ReviewEntity> ReviewsRemoteDataSourceImpl::getReview(int id)
{
    const KeyValues query{{QStringLiteral("id"), id}};
    const ApiResponse response = co_await m_client->get(kReviewsPath, query);
    const QJsonObject map = communityReply(response, requestFailedText());
    const std::optional<QJsonObject> review =
        communityObject(communityValueOf(map, QLatin1String("review"), QLatin1String("item")));
    // A reply can get through communityReply and still hold no review object. That counts as an
    // error carrying the response's status, so the caller never gets a blank review.
    if (!review)
        throw AppException(QStringLiteral("Review not found"), response.statusCode);
    co_return parseReview(*review);
}

QCoro::Task<QList<ReviewCommentEntity>> ReviewsRemoteDataSourceImpl::getReviewComments(int reviewId)
{
    // The action picks the operation on the shared path, and the review's id is appended to the
    // same query.
    KeyValues query = reviewActionQuery("comments");
    query.append({QStringLiteral("review_id"), reviewId});
    const ApiResponse response = co_await m_client->get(kReviewsPath, query);
    const QJsonObject map = communityReply(response, QStringLiteral("Failed to load comments"));
    QList<ReviewCommentEntity> comments;
    for (const QJsonObject &item : communityItemList(map.value(QLatin1String("comments"))))
        comments.append(parseReviewComment(item));
    co_return comments;
}

// The parameters come by value because a coroutine's reference parameters could dangle once it
// suspends.
QCoro::Task<WriteReviewResult> ReviewsRemoteDataSourceImpl::createReview(WriteReviewParams params)
{
    const JsonBody body(KeyValues{{QStringLiteral("book_title"), params.bookTitle},
                                  {QStringLiteral("author_name"), params.authorName},
                                  {QStringLiteral("review_title"), params.reviewTitle},
                                  {QStringLiteral("review_body"), params.reviewBody},
                                  {QStringLiteral("rating"), params.rating}});
    const ApiResponse response = co_await m_client->post(kReviewsPath, body);
    const QJsonObject map = communityReply(response, requestFailedText());
    // A reply without a usable id still counts as a published review; the result's id is then
    // empty.
    co_return WriteReviewResult{asInt(map.value(QLatin1String("review_id")))};
}

// The action travels in the query and the review's id in the body. The new state comes from the
// reply and is not worked out from the old one here.
QCoro::Task<ReviewLikeResult> ReviewsRemoteDataSourceImpl::toggleReviewLike(int reviewId)
{
    const JsonBody body(KeyValues{{QStringLiteral("review_id"), reviewId}});
    const KeyValues query = reviewActionQuery("toggle_like");
    const ApiResponse response = co_await m_client->post(kReviewsPath, body, query);
    const QJsonObject map = communityReply(response, QStringLiteral("Failed to update like"));
    // Only a JSON true counts as liked. A number 1 reads as false here, unlike the flags in
    // parseReview, which accept it.
    const QJsonValue liked = map.value(QLatin1String("liked"));
    co_return ReviewLikeResult{asIntOr(map.value(QLatin1String("count"))), liked.isBool() && liked.toBool()};
}

QCoro::Task<ReviewCommentEntity> ReviewsRemoteDataSourceImpl::addReviewComment(QString text, int reviewId)
{
    const JsonBody body(KeyValues{{QStringLiteral("review_id"), reviewId}, {QStringLiteral("comment_body"), text}});
    const KeyValues query = reviewActionQuery("add_comment");
    const ApiResponse response = co_await m_client->post(kReviewsPath, body, query);
    const QJsonObject map = communityReply(response, QStringLiteral("Failed to post comment"));
    const std::optional<QJsonObject> comment = communityObject(map.value(QLatin1String("comment")));
    // The caller needs the stored comment, with the id and date from the reply, so a reply without
    // one throws although the post was answered.
    if (!comment)
        throw AppException(QStringLiteral("Missing comment in response"), response.statusCode);
    co_return parseReviewComment(*comment);
}

QCoro::Task<QList<ReviewEntity>> ReviewsRemoteDataSourceImpl::getTopReviewsForBook(std::optional<QString> author,
                                                                                   int bookId, int limit, QString title)
{
    KeyValues query = reviewActionQuery("for_book");
    query.append({QStringLiteral("book_id"), bookId});
    query.append({QStringLiteral("limit"), limit});
    // Title and author are sent only if something is left after trimming: " Dune " goes out as
    // "Dune", and a title of blanks is left out of the query.
    const QString trimmedTitle = title.trimmed();
    if (!trimmedTitle.isEmpty())
        query.append({QStringLiteral("title"), trimmedTitle});
    // A missing author becomes an empty string, so it is treated just like a blank one.
    const QString trimmedAuthor = author.value_or(QString()).trimmed();
    if (!trimmedAuthor.isEmpty())
        query.append({QStringLiteral("author"), trimmedAuthor});
    const ApiResponse response = co_await m_client->get(kReviewsPath, query);
    QList<ReviewEntity> reviews = reviewsOf(communityReply(response, requestFailedText()));
    // The ids are gathered as they come, repeats and zeros included; recordReviewViews filters
    // them.
    QList<int> ids;
    for (const ReviewEntity &review : reviews)
        ids.append(review.reviewId);
    // Not awaited: the reviews go back at once, the recording finishes alone.
    recordReviewViews(ids);
    co_return reviews;
}

// The set answers whether an id was seen and the list keeps the order, which a QSet would lose.
// For example 7, 0, 7, 3, -1 gives 7, 3. Zero is also the id a ReviewEntity has by default, so
// such a review is not recorded.
QList<int> ReviewsRemoteDataSourceImpl::distinctViewIds(const QList<int> &ids)
{
    QList<int> distinct;
    QSet<int> seen;
    for (const int id : ids) {
        if (id > 0 && !seen.contains(id)) {
            seen.insert(id);
            distinct.append(id);
        }
    }
    return distinct;
}

// The list is taken by value because the caller's own list may be gone while the request still
// runs. After the client is copied, no member of this object is read again.
QCoro::Task<> ReviewsRemoteDataSourceImpl::recordReviewViews(QList<int> ids)
{
    // The task holds the client itself, so it may outlive this source.
    const std::shared_ptr<ApiClient> client = m_client;
    const QList<int> distinct = distinctViewIds(ids);
    // With nothing to record, no request is sent.
    if (distinct.isEmpty())
        co_return;
    QVariantList reviewIds;
    for (const int id : distinct)
        reviewIds.append(id);
    // The await stays inside the try, because a failed request throws there and a task nobody
    // awaits has no one to pass the exception to.
    try {
        const JsonBody body(KeyValues{{QStringLiteral("action"), QStringLiteral("record_view")},
                                      {QStringLiteral("source"), QStringLiteral("catalog")},
                                      {QStringLiteral("review_ids"), reviewIds}});
        co_await client->post(kReviewerMonetizationPath, body);
    } catch (...) {
        logSwallowed(lcNet, "could not record review views");
    }
}

// Reads from the path that recordReviewViews posts to; the plain GET needs no action.
QCoro::Task<ReviewerStudioEntity> ReviewsRemoteDataSourceImpl::getReviewerStudio()
{
    const ApiResponse response = co_await m_client->get(kReviewerMonetizationPath);
    co_return parseReviewerStudio(communityReply(response, QStringLiteral("Could not load reviewer studio")));
}

} // namespace kiru
