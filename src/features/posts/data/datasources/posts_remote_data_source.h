#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "features/posts/data/models/post_model.h"

namespace kiru {

class ApiClient;

// A post with its comments, as read from the web service.
struct PostDetailModel {
    PostModel post;
    QList<PostCommentModel> comments;
};

// The posts endpoints. Registered under this class's own name (the post
// editor loads a post through it). Every operation throws on failure:
// AppException with the reply's `message` or the operation's own text,
// RequestError from the client.
class PostsRemoteDataSourceImpl {
public:
    explicit PostsRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<QList<PostModel>> getPosts(int page);
    QCoro::Task<PostDetailModel> getPostDetail(int id);
    // Whether the post is liked after the toggle.
    QCoro::Task<bool> toggleLike(int postId);
    QCoro::Task<FollowToggleResult> toggleFollow(int userId);
    // The text goes as it is: checking it is the caller's job.
    QCoro::Task<> addComment(int postId, QString comment);
    // `related` is sent only when a list is given (an empty one as "[]").
    QCoro::Task<int> createPost(QString title, QString content, std::optional<QString> imagePath,
                                std::optional<QList<ContentLink>> links);
    QCoro::Task<int> updatePost(int postId, QString title, QString content, std::optional<QString> imagePath,
                                std::optional<QList<ContentLink>> links);

private:
    // Sends a new or changed post as JSON, or as a multipart form when an
    // image is given, and returns the decoded reply when it succeeded.
    QCoro::Task<QJsonObject> sendPost(std::optional<int> postId, QString title, QString content,
                                      std::optional<QString> imagePath, std::optional<QList<ContentLink>> links,
                                      QString fallback);

    std::shared_ptr<ApiClient> m_client;
};

} // namespace kiru
