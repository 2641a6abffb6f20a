#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/posts/domain/repositories/posts_repository.h"

namespace kiru {

// One page of the feed (the first is 1).
class GetPostsUseCase : public UseCase<PostsRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QList<PostRef>>> call(int page) { return m_repository->getPosts(page); }
};

} // namespace kiru
