#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "features/posts/domain/entities/content_link.h"

namespace kiru {

enum class CreatePostStatus { initial, submitting, success, failure };

// The outcome of the editor's last save.
struct CreatePostState {
    CreatePostStatus status = CreatePostStatus::initial;
    std::optional<int> createdPostId;
    std::optional<QString> errorMessage;
    std::optional<QString> successMessage;

    bool operator==(const CreatePostState &) const = default;
};

// Saves a post: an update when `id` is at least 1, else a new post.
struct CreatePostSubmitRequested {
    QString title;
    QString content;
    std::optional<QString> imagePath;
    std::optional<int> id;
    std::optional<QList<ContentLink>> related;

    bool operator==(const CreatePostSubmitRequested &) const = default;
};

} // namespace kiru
