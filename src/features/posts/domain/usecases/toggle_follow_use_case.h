#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/posts/domain/repositories/posts_repository.h"

namespace kiru {

// Follows or unfollows a user: the one follow action of the posts, the public profiles and the reviews.
class ToggleFollowUseCase : public UseCase<PostsRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<FollowToggleResult>> call(int userId) { return m_repository->toggleFollow(userId); }
};

} // namespace kiru
