#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace kiru {

// One used-book listing of a profile.
struct PublicProfileBookEntity {
    int bookId = 0;
    QString title;
    std::optional<QString> authorName;
    std::optional<QString> coverUrl; // absolute address
    std::optional<double> price;
    bool isNegotiable = false;
    std::optional<QString> category;
    std::optional<QString> locationCity;

    bool operator==(const PublicProfileBookEntity &) const = default;
};

// One post of a profile.
struct PublicProfilePostEntity {
    int postId = 0;
    QString title;
    std::optional<QString> content;
    std::optional<QString> imageUrl; // absolute address
    int likesCount = 0;
    int commentsCount = 0;
    std::optional<QString> createdAt;

    bool operator==(const PublicProfilePostEntity &) const = default;
};

// A review a trading partner wrote about a marketplace deal with the user.
struct PublicProfileDealReviewEntity {
    int reviewId = 0;
    int rating = 0;
    std::optional<QString> reviewText;
    std::optional<QString> bookTitle;
    int reviewerId = 0;
    std::optional<QString> reviewerName;
    std::optional<QString> reviewerImage; // absolute address
    std::optional<QString> createdAt;

    bool operator==(const PublicProfileDealReviewEntity &) const = default;
};

// A book review the user wrote.
struct PublicProfileBookReviewEntity {
    int reviewId = 0;
    QString bookTitle;
    std::optional<QString> authorName;
    std::optional<QString> reviewTitle;
    std::optional<QString> excerpt;
    int rating = 0;
    std::optional<QString> coverUrl; // absolute address
    std::optional<QString> createdAt;

    bool operator==(const PublicProfileBookReviewEntity &) const = default;
};

// A user's public profile. The counts come from the web service and may
// differ from the lengths of the lists.
struct PublicUserProfileEntity {
    int userId = 0;
    QString fullName = QStringLiteral("Member");
    std::optional<QString> profileImage; // absolute address
    std::optional<QString> bio;
    std::optional<QString> locationCity;
    std::optional<QString> joinedAt; // as the web service wrote it
    int followersCount = 0;
    int booksCount = 0;
    int postsCount = 0;
    int reviewsCount = 0;
    std::optional<double> avgRating;
    bool isFollowing = false;
    bool isOwnProfile = false;
    bool isVerifiedAuthor = false;
    bool isVerifiedBookstore = false;
    QList<PublicProfileBookEntity> books;
    QList<PublicProfilePostEntity> posts;
    QList<PublicProfileDealReviewEntity> dealReviews;
    QList<PublicProfileBookReviewEntity> bookReviews;

    // The only change the app makes to a profile: after a follow toggle.
    PublicUserProfileEntity copyWith(int followers, bool following) const
    {
        PublicUserProfileEntity copy = *this;
        copy.followersCount = followers;
        copy.isFollowing = following;
        return copy;
    }

    bool operator==(const PublicUserProfileEntity &) const = default;
};

} // namespace kiru
