#pragma once

#include <QList>
#include <QWidget>

#include "features/posts/domain/entities/post_entity.h"

class QLabel;
class QPushButton;

namespace kiru {

class PostAuthorRow;

// The loaded post: title, author with the follow button, picture, link
// chips, the approval notice, the text, the like and comment counts and the
// comments. Built for what a load read (`shows` tells whether a new answer
// reads the same); `update` shows a new record of the same post (a like, a
// follow) in place.
class PostDetailBody : public QWidget {
    Q_OBJECT
public:
    PostDetailBody(const PostRef &post, const QList<PostCommentRef> &comments, int signedInUserId,
                   QWidget *parent = nullptr);

    void update(const PostRef &post, bool busy);
    // Whether the body shows this record and these comments as they are,
    // leaving aside what `update` shows.
    bool shows(const PostEntity &post, const QList<PostCommentRef> &comments, int signedInUserId) const;
    QPushButton *likeButton() const { return m_like; }
    QPushButton *followButton() const { return m_follow; }

    static constexpr auto kPendingNotice = "Awaiting admin approval — only you can see this post until it is approved.";

Q_SIGNALS:
    void likeRequested();
    void followRequested();
    void authorRequested(int userId);

private:
    void buildComments(const QList<PostCommentRef> &comments);

    // What the body was built from.
    PostEntity m_built;
    QList<PostCommentEntity> m_builtComments;
    int m_builtForUserId = 0;
    PostAuthorRow *m_author;
    QPushButton *m_follow = nullptr;
    QPushButton *m_like = nullptr;
};

} // namespace kiru
