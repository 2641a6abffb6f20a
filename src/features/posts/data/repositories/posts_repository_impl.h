/*
 * Declares the posts repository that works over the remote data source. Callers see it through the
 * PostsRepository interface; it adds no operations of its own and keeps no state besides the data
 * source.
 */
#pragma once

#include <memory>

#include "features/posts/domain/repositories/posts_repository.h"

namespace kiru {

// Naming the class is enough for a shared pointer member, so users of this header do not pull in
// the network models.
class PostsRemoteDataSourceImpl;

class PostsRepositoryImpl : public PostsRepository {
public:
    explicit PostsRepositoryImpl(std::shared_ptr<PostsRemoteDataSourceImpl> remote);

    QCoro::Task<Result<QList<PostRef>>> getPosts(int page) override;
    QCoro::Task<Result<PostDetailResult>> getPostDetail(int id) override;
    QCoro::Task<Result<bool>> toggleLike(int postId) override;
    QCoro::Task<Result<FollowToggleResult>> toggleFollow(int userId) override;
    QCoro::Task<Result<Unit>> addComment(int postId, QString comment) override;
    QCoro::Task<Result<int>> createPost(QString title, QString content, std::optional<QString> imagePath,
                                        std::optional<QList<ContentLink>> links) override;
    QCoro::Task<Result<int>> updatePost(int postId, QString title, QString content, std::optional<QString> imagePath,
                                        std::optional<QList<ContentLink>> links) override;

private:
    // The methods use it without a null check, so the constructor must be given a data source.
    std::shared_ptr<PostsRemoteDataSourceImpl> m_remote;
};

} // namespace kiru
