/*
 * Declares the operations on posts that the use cases call, without tying them to the network
 * code. PostsRepositoryImpl implements them over the remote data source.
 */
#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/network/failure.h"
#include "features/posts/domain/entities/post_entity.h"

namespace kiru {

// The posts as the state holders see them: every operation gives a Failure
// or its value, and never throws.
class PostsRepository {
public:
    virtual ~PostsRepository() = default;

    virtual QCoro::Task<Result<QList<PostRef>>> getPosts(int page) = 0;
    virtual QCoro::Task<Result<PostDetailResult>> getPostDetail(int id) = 0;
    virtual QCoro::Task<Result<bool>> toggleLike(int postId) = 0;
    virtual QCoro::Task<Result<FollowToggleResult>> toggleFollow(int userId) = 0;
    virtual QCoro::Task<Result<Unit>> addComment(int postId, QString comment) = 0;
    // Gives the new post's id. No `links` and an empty list differ: the first leaves the links out
    // of the request, the second sends an empty list.
    virtual QCoro::Task<Result<int>> createPost(QString title, QString content, std::optional<QString> imagePath,
                                                std::optional<QList<ContentLink>> links) = 0;
    // Gives the id from the reply, or `postId` when the reply has none.
    virtual QCoro::Task<Result<int>> updatePost(int postId, QString title, QString content,
                                                std::optional<QString> imagePath,
                                                std::optional<QList<ContentLink>> links) = 0;
};

} // namespace kiru
