/*
 * Turns a profile reply into one entity, leniently: a field that is missing or unreadable becomes
 * a default or an empty optional rather than an error. The small field readers at the top fix
 * those fallbacks, the four item readers build one list entry each from them, and `profileList`
 * applies an item reader to an array. The last function joins it all, taking the person from
 * `user` and the lists from the reply itself. Whether the request succeeded has to be settled
 * before this code runs.
 */
#include "features/users/data/models/public_user_profile_model.h"

#include <QJsonArray>

#include "core/utils/json_parse.h"
#include "core/utils/media_url.h"

namespace kiru {

namespace {

QJsonValue profileField(const QJsonObject &json, const char *key)
{
    return json.value(QLatin1String(key));
}

std::optional<QString> profileText(const QJsonObject &json, const char *key)
{
    return asTextOrNull(profileField(json, key));
}

int profileInt(const QJsonObject &json, const char *key)
{
    // Ids, counts and ratings share this fallback, so a 0 can mean either a real zero or a value
    // that could not be read.
    return asInt(profileField(json, key)).value_or(0);
}

// A media path as an absolute address; none when absent or blank.
std::optional<QString> profileMedia(const QJsonObject &json, const char *key)
{
    const QString path = asText(profileField(json, key)).trimmed();
    if (path.isEmpty())
        return std::nullopt;
    return resolveMediaUrl(path);
}

// The first key that is there and not null.
std::optional<QString> profileMediaEither(const QJsonObject &json, const char *first, const char *second)
{
    const QJsonValue value = profileField(json, first);
    // The choice rests on the key being there, not on a usable path: a null `cover_url` lets
    // `primary_image` in, while a blank `cover_url` is still chosen and gives no picture.
    return value.isUndefined() || value.isNull() ? profileMedia(json, second) : profileMedia(json, first);
}

// `Entity` is deduced from the reader passed in, so a call names only the key and the function.
// The reader must be a plain function taking one object.
template <typename Entity>
QList<Entity> profileList(const QJsonObject &reply, const char *key, Entity (*read)(const QJsonObject &))
{
    QList<Entity> items;
    const QJsonValue value = profileField(reply, key);
    // An absent key, null or another type gives an empty list, so the page can build its tabs
    // without checking for a missing one.
    if (!value.isArray())
        return items;
    // Copied by value because iterating a QJsonArray hands out light references, not QJsonValue
    // objects to bind to.
    for (const QJsonValue item : value.toArray()) {
        // Order is kept and other members drop out: an object, a null and a 5 give a list of one.
        if (item.isObject())
            items.append(read(item.toObject()));
    }
    return items;
}

PublicProfileBookEntity bookFromJson(const QJsonObject &json)
{
    PublicProfileBookEntity book;
    book.bookId = profileInt(json, "book_id");
    book.title = profileText(json, "title").value_or(QString());
    book.authorName = profileText(json, "author_name");
    book.coverUrl = profileMediaEither(json, "cover_url", "primary_image");
    // Left optional, unlike the counts, so that no price stays distinct from a price of 0.
    book.price = asDouble(profileField(json, "price"));
    book.isNegotiable = asBool(profileField(json, "is_negotiable"));
    book.category = profileText(json, "category");
    book.locationCity = profileText(json, "location_city");
    return book;
}

PublicProfilePostEntity postFromJson(const QJsonObject &json)
{
    PublicProfilePostEntity post;
    post.postId = profileInt(json, "post_id");
    post.title = profileText(json, "title").value_or(QString());
    post.content = profileText(json, "content");
    post.imageUrl = profileMediaEither(json, "image_url", "image_path");
    post.likesCount = profileInt(json, "likes_count");
    post.commentsCount = profileInt(json, "comments_count");
    post.createdAt = profileText(json, "created_at");
    return post;
}

PublicProfileDealReviewEntity dealReviewFromJson(const QJsonObject &json)
{
    PublicProfileDealReviewEntity review;
    review.reviewId = profileInt(json, "review_id");
    review.rating = profileInt(json, "rating");
    review.reviewText = profileText(json, "review_text");
    review.bookTitle = profileText(json, "book_title");
    review.reviewerId = profileInt(json, "reviewer_id");
    review.reviewerName = profileText(json, "reviewer_name");
    review.reviewerImage = profileMedia(json, "reviewer_image");
    review.createdAt = profileText(json, "created_at");
    return review;
}

PublicProfileBookReviewEntity bookReviewFromJson(const QJsonObject &json)
{
    PublicProfileBookReviewEntity review;
    review.reviewId = profileInt(json, "review_id");
    review.bookTitle = profileText(json, "book_title").value_or(QString());
    review.authorName = profileText(json, "author_name");
    review.reviewTitle = profileText(json, "review_title");
    review.excerpt = profileText(json, "excerpt");
    review.rating = profileInt(json, "rating");
    review.coverUrl = profileMedia(json, "cover_url");
    review.createdAt = profileText(json, "created_at");
    return review;
}

} // namespace

PublicUserProfileEntity publicUserProfileFromJson(const QJsonObject &reply, int requestedUserId)
{
    const QJsonValue userValue = profileField(reply, "user");
    const QJsonObject user = userValue.isObject() ? userValue.toObject() : QJsonObject();
    PublicUserProfileEntity profile;
    // A reply without a readable id takes the one asked for. The follow toggle later reads its
    // target from the entity, so it needs an id here.
    profile.userId = asInt(profileField(user, "user_id")).value_or(requestedUserId);
    profile.fullName = profileText(user, "full_name").value_or(QStringLiteral("Member"));
    profile.profileImage = profileMedia(user, "profile_image");
    profile.bio = profileText(user, "bio");
    profile.locationCity = profileText(user, "location_city");
    // `created_at` stands in only when `joined_at` gives no text. Either way the date stays
    // unparsed; the header widget parses it for display.
    profile.joinedAt = profileText(user, "joined_at");
    if (!profile.joinedAt)
        profile.joinedAt = profileText(user, "created_at");
    profile.followersCount = profileInt(user, "followers_count");
    // Taken as sent, never from the list sizes: a `books_count` of 40 beside 10 listed books stays
    // 40, and the tab title shows 40.
    profile.booksCount = profileInt(user, "books_count");
    profile.postsCount = profileInt(user, "posts_count");
    profile.reviewsCount = profileInt(user, "reviews_count");
    profile.avgRating = asDouble(profileField(user, "avg_rating"));
    profile.isFollowing = asBool(profileField(user, "is_following"));
    profile.isOwnProfile = asBool(profileField(user, "is_own_profile"));
    profile.isVerifiedAuthor = asBool(profileField(user, "is_verified_author"));
    profile.isVerifiedBookstore = asBool(profileField(user, "is_verified_bookstore"));
    // The lists are read from the reply, not from `user`, so they are filled even when `user` is
    // no object.
    profile.books = profileList(reply, "books", &bookFromJson);
    profile.posts = profileList(reply, "posts", &postFromJson);
    profile.dealReviews = profileList(reply, "deal_reviews", &dealReviewFromJson);
    profile.bookReviews = profileList(reply, "book_reviews", &bookReviewFromJson);
    return profile;
}

} // namespace kiru
