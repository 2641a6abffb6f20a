/*
 * Forwards a post id to the posts repository, which gives the post and its comments together, or a
 * failure.
 */
#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/posts/domain/repositories/posts_repository.h"

namespace kiru {

// A post with its comments.
class GetPostDetailUseCase : public UseCase<PostsRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<PostDetailResult>> call(int postId) { return m_repository->getPostDetail(postId); }
};

} // namespace kiru
