#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/posts/domain/repositories/posts_repository.h"

namespace kiru {

// Likes or unlikes a post; gives whether it is liked now.
class TogglePostLikeUseCase : public UseCase<PostsRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<bool>> call(int postId) { return m_repository->toggleLike(postId); }
};

} // namespace kiru
