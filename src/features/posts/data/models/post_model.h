#pragma once

#include <QJsonObject>
#include <QJsonValue>

#include "features/posts/domain/entities/post_entity.h"

namespace kiru {

// A post's flags: only the JSON true, the number 1 or the text "1" set one
// ("true" does not).
bool postFlagIsSet(const QJsonValue &value);

// A post as the web service sends it (`post_id`, `user_id` else
// `author_id`, ...).
struct PostModel {
    PostEntity post;

    static PostModel fromJson(const QJsonObject &object);
    PostRef toEntity() const { return std::make_shared<const PostEntity>(post); }
};

struct PostCommentModel {
    PostCommentEntity comment;

    static PostCommentModel fromJson(const QJsonObject &object);
    PostCommentRef toEntity() const { return std::make_shared<const PostCommentEntity>(comment); }
};

} // namespace kiru
