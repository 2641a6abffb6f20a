/*
 * The state and events of a single post's page. Failures have two separate places: errorMessage
 * goes with the failure status, actionMessage leaves the status as it is.
 */
#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <variant>

#include "features/posts/domain/entities/post_entity.h"

namespace kiru {

enum class PostDetailStatus { initial, loading, success, failure };

// One post with its comments, and whether a like, follow or comment is in
// flight (one at a time).
struct PostDetailState {
    PostDetailStatus status = PostDetailStatus::initial;
    // Null until a load succeeds; a failed load does not clear it.
    PostRef post;
    QList<PostCommentRef> comments;
    std::optional<QString> errorMessage;
    // Also carries a failed reload that left the post on screen; cleared when the next action
    // starts.
    std::optional<QString> actionMessage;
    bool isBusy = false;

    bool operator==(const PostDetailState &) const = default;
};

struct PostDetailLoadRequested {
    int postId = 0;
    bool operator==(const PostDetailLoadRequested &) const = default;
};

// Carries no id: the like applies to the post held in the state.
struct PostDetailToggleLikeRequested {
    bool operator==(const PostDetailToggleLikeRequested &) const = default;
};

struct PostDetailToggleFollowRequested {
    bool operator==(const PostDetailToggleFollowRequested &) const = default;
};

struct PostDetailAddCommentRequested {
    // Names both the post commented on and the one loaded again afterwards.
    int postId = 0;
    QString comment;
    bool operator==(const PostDetailAddCommentRequested &) const = default;
};

using PostDetailEvent = std::variant<PostDetailLoadRequested, PostDetailToggleLikeRequested,
                                     PostDetailToggleFollowRequested, PostDetailAddCommentRequested>;

} // namespace kiru
