#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "features/posts/domain/entities/content_link.h"

namespace kiru {

// One post of the social feed. Posts have no value equality: holders keep
// them by shared pointer, and two are "the same" only when they are the same
// record. A change (a like, a follow) makes a new record with copyWith.
struct PostEntity {
    int id = 0;
    int userId = 0; // the author; 0 when the web service gave none
    QString title;
    QString content;
    std::optional<QString> authorName;
    std::optional<QString> authorImageUrl; // absolute
    std::optional<QString> imageUrl;       // absolute
    int likesCount = 0;
    int commentsCount = 0;
    int followersCount = 0;
    bool isLiked = false;
    bool isFollowing = false;
    bool isOwnPost = false;
    std::optional<QString> category;
    std::optional<QString> approvalStatus;
    QList<ContentLink> related;

    bool isPending() const { return approvalStatus == QStringLiteral("pending"); }

    // A new record with the counts and flags that change on the client; every
    // other field is copied.
    std::shared_ptr<const PostEntity> copyWith(std::optional<int> likesCount, std::optional<int> followersCount,
                                               std::optional<bool> isLiked, std::optional<bool> isFollowing) const
    {
        auto copy = std::make_shared<PostEntity>(*this);
        copy->likesCount = likesCount.value_or(this->likesCount);
        copy->followersCount = followersCount.value_or(this->followersCount);
        copy->isLiked = isLiked.value_or(this->isLiked);
        copy->isFollowing = isFollowing.value_or(this->isFollowing);
        return copy;
    }
};

using PostRef = std::shared_ptr<const PostEntity>;

// One comment on a post; compared by identity like the posts.
struct PostCommentEntity {
    QString comment;
    std::optional<QString> authorName;
};

using PostCommentRef = std::shared_ptr<const PostCommentEntity>;

// A post with its comments in the web service's order.
struct PostDetailResult {
    PostRef post;
    QList<PostCommentRef> comments;
};

// The author's follower count and whether the user follows them, after a
// follow or unfollow.
struct FollowToggleResult {
    int followersCount = 0;
    bool isFollowing = false;

    bool operator==(const FollowToggleResult &) const = default;
};

} // namespace kiru
