/*
 * Forwards the changes to an existing post to the posts repository.
 */
#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/posts/domain/repositories/posts_repository.h"

namespace kiru {

// Changes a post; gives its id.
class UpdatePostUseCase : public UseCase<PostsRepository> {
public:
    using UseCase::UseCase;

    // Without `imagePath` no image is sent, and without `links` the request does not mention them.
    // To send that a post has no links, pass an empty list.
    QCoro::Task<Result<int>> call(int postId, QString title, QString content,
                                  std::optional<QString> imagePath = std::nullopt,
                                  std::optional<QList<ContentLink>> links = std::nullopt)
    {
        return m_repository->updatePost(postId, std::move(title), std::move(content), std::move(imagePath),
                                        std::move(links));
    }
};

} // namespace kiru
