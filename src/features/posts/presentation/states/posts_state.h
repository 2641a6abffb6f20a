#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <variant>

#include "core/utils/refresh_notice.h"
#include "features/posts/domain/entities/post_entity.h"

namespace kiru {

enum class PostsStatus { initial, loading, success, failure };

// The feed: every page loaded so far and the like or follow in flight.
struct PostsState {
    PostsStatus status = PostsStatus::initial;
    QList<PostRef> posts;
    int page = 1; // the last page loaded
    bool hasMore = true;
    bool isLoadingMore = false;
    std::optional<QString> errorMessage;  // why the first page failed
    std::optional<QString> actionMessage; // the last like or follow failure
    RefreshNotice refreshNotice;          // a reload that failed while posts were shown
    std::optional<int> togglingLikePostId;
    std::optional<int> togglingFollowUserId;

    bool operator==(const PostsState &) const = default;
};

struct PostsLoadRequested {
    bool operator==(const PostsLoadRequested &) const = default;
};

struct PostsLoadMoreRequested {
    bool operator==(const PostsLoadMoreRequested &) const = default;
};

struct PostsToggleLikeRequested {
    int postId = 0;
    bool operator==(const PostsToggleLikeRequested &) const = default;
};

struct PostsToggleFollowRequested {
    int userId = 0;
    bool operator==(const PostsToggleFollowRequested &) const = default;
};

using PostsEvent =
    std::variant<PostsLoadRequested, PostsLoadMoreRequested, PostsToggleLikeRequested, PostsToggleFollowRequested>;

// The like count after the web service said `liked`: one more for a new
// like, one less (never below 0) for a removed one, else unchanged.
inline int likesAfterToggle(const PostEntity &post, bool liked)
{
    if (liked && !post.isLiked)
        return post.likesCount + 1;
    if (!liked && post.isLiked)
        return post.likesCount > 0 ? post.likesCount - 1 : 0;
    return post.likesCount;
}

} // namespace kiru
