#pragma once

#include <QFrame>

#include "features/posts/domain/entities/post_entity.h"

class QToolButton;
class QVBoxLayout;

namespace kiru {

class PostAuthorRow;

// One post of the feed: the author with the follow button, the link chips,
// the title, the picture and the first lines of the text (a tap opens the
// post), and the like and comment chips. Built once per post record;
// `update` refreshes the counts and flags in place.
class PostFeedCard : public QFrame {
    Q_OBJECT
public:
    explicit PostFeedCard(PostRef post, QWidget *parent = nullptr);

    // Shows the post's likes and follow state, and which of its actions run.
    void update(const PostRef &post, bool likeBusy, bool followBusy);
    const PostRef &post() const { return m_post; }
    QToolButton *likeChip() const { return m_like; }
    QToolButton *followButton() const { return m_follow; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void openRequested();
    void likeRequested();
    void commentRequested();
    void followRequested();
    void authorRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildBody(const PostEntity &post);

    PostRef m_post;
    PostAuthorRow *m_author;
    QToolButton *m_follow = nullptr;
    QToolButton *m_like;
    QToolButton *m_comment;
    QWidget *m_body = nullptr;
};

// Puts a new card into a feed's column at an index, as wide as the column,
// and shows it when the column shows: shown at its own first width (a
// window's default), a card would lay its texts out once more for nothing.
void insertFeedCard(QVBoxLayout *column, int index, PostFeedCard *card);

// The tooltip-named chip of a card's action row: an icon, then a count. Its
// look comes from the app's style sheet by its object name, "postLike" or
// "postComment".
QToolButton *postActionChip(const QString &objectName, const QString &tooltip, QWidget *parent = nullptr);

} // namespace kiru
