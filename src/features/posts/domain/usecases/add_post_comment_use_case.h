/*
 * Forwards a comment to the posts repository with its text unchanged, so trimming and the check
 * for an empty text come before this call.
 */
#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/posts/domain/repositories/posts_repository.h"

namespace kiru {

// Comments on a post.
class AddPostCommentUseCase : public UseCase<PostsRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<Unit>> call(int postId, QString comment)
    {
        return m_repository->addComment(postId, std::move(comment));
    }
};

} // namespace kiru
