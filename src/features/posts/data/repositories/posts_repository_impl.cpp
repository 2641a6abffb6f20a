/*
 * Adapts the data source to the repository interface. A method starts the data source's task, runs
 * it through a converter where models have to become shared entities, and hands the whole chain to
 * resultOf, which makes a Result of it. The conversion sits inside the wrapped task, so a failure
 * on the way takes the same route as a failed request.
 */
#include "features/posts/data/repositories/posts_repository_impl.h"

#include "core/network/result_of.h"
#include "features/posts/data/datasources/posts_remote_data_source.h"

namespace kiru {

namespace {

// Owns the task it is given until that task is done. An exception of the request comes out of the
// co_await and passes through to the caller's resultOf. Tasks can be moved but not copied, hence
// the std::move.
QCoro::Task<QList<PostRef>> postEntitiesOf(QCoro::Task<QList<PostModel>> models)
{
    const QList<PostModel> posts = co_await std::move(models);
    QList<PostRef> entities;
    entities.reserve(posts.size());
    for (const PostModel &post : posts)
        entities.append(post.toEntity());
    co_return entities;
}

QCoro::Task<PostDetailResult> postDetailOf(QCoro::Task<PostDetailModel> model)
{
    const PostDetailModel detail = co_await std::move(model);
    // The comments start empty and are added in the order the data source gave them.
    PostDetailResult result{detail.post.toEntity(), {}};
    result.comments.reserve(detail.comments.size());
    for (const PostCommentModel &comment : detail.comments)
        result.comments.append(comment.toEntity());
    co_return result;
}

} // namespace

PostsRepositoryImpl::PostsRepositoryImpl(std::shared_ptr<PostsRemoteDataSourceImpl> remote)
    : m_remote(std::move(remote))
{
}

QCoro::Task<Result<QList<PostRef>>> PostsRepositoryImpl::getPosts(int page)
{
    // This is no coroutine itself: it builds the chain and returns it. The data source's coroutine
    // runs on the object that `m_remote` shares.
    return resultOf(postEntitiesOf(m_remote->getPosts(page)));
}

QCoro::Task<Result<PostDetailResult>> PostsRepositoryImpl::getPostDetail(int id)
{
    return resultOf(postDetailOf(m_remote->getPostDetail(id)));
}

QCoro::Task<Result<bool>> PostsRepositoryImpl::toggleLike(int postId)
{
    return resultOf(m_remote->toggleLike(postId));
}

QCoro::Task<Result<FollowToggleResult>> PostsRepositoryImpl::toggleFollow(int userId)
{
    return resultOf(m_remote->toggleFollow(userId));
}

QCoro::Task<Result<Unit>> PostsRepositoryImpl::addComment(int postId, QString comment)
{
    // The data source's task has no value, so success is reported as a Unit.
    return resultOf(m_remote->addComment(postId, std::move(comment)));
}

QCoro::Task<Result<int>> PostsRepositoryImpl::createPost(QString title, QString content,
                                                         std::optional<QString> imagePath,
                                                         std::optional<QList<ContentLink>> links)
{
    return resultOf(m_remote->createPost(std::move(title), std::move(content), std::move(imagePath), std::move(links)));
}

QCoro::Task<Result<int>> PostsRepositoryImpl::updatePost(int postId, QString title, QString content,
                                                         std::optional<QString> imagePath,
                                                         std::optional<QList<ContentLink>> links)
{
    return resultOf(
        m_remote->updatePost(postId, std::move(title), std::move(content), std::move(imagePath), std::move(links)));
}

} // namespace kiru
