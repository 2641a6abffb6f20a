#pragma once

#include <QPointer>
#include <QWidget>

#include "features/reviews/presentation/states/review_detail_state.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace kiru {

class CircularProgress;

// The loaded review: cover, book, rating, the review, the reviewer with the
// follow button, the like and comment counts, the comments and the composer.
// Built once per review; `setState` updates it in place, so the comment
// being written survives likes, follows and new comments.
class ReviewDetailBody : public QWidget {
    Q_OBJECT
public:
    explicit ReviewDetailBody(const ReviewEntity &review, QWidget *parent = nullptr);

    // `userId` is the signed-in user's id, 0 for a guest.
    void setState(const ReviewDetailState &state, int userId);
    QPlainTextEdit *commentField() const { return m_commentField; }
    int reviewId() const { return m_reviewId; }

    // The by-line: "By " and the reviewer (or "Reader"), then the follower
    // count when there are any.
    static QString byLine(const ReviewEntity &review);
    // Whether the follow button shows: a reviewer with an id who is not the
    // signed-in user.
    static bool showsFollow(const ReviewEntity &review, int userId);

Q_SIGNALS:
    void likeRequested();
    void followRequested();
    void sendRequested();
    void reviewerRequested(int reviewerId);

private:
    void buildReview(const ReviewEntity &review);
    void buildComposer();
    void showComments(const ReviewDetailState &state);
    void fitCommentField();

    int m_reviewId;
    QVBoxLayout *m_column;
    QPushButton *m_byLine = nullptr;
    QPushButton *m_follow = nullptr;
    QPushButton *m_like = nullptr;
    QLabel *m_commentsCount = nullptr;
    QVBoxLayout *m_commentsColumn = nullptr;
    QPointer<QWidget> m_commentsView;
    QPlainTextEdit *m_commentField = nullptr;
    QPushButton *m_send = nullptr;
    CircularProgress *m_sendSpinner = nullptr;
    // What the comments list was built from.
    std::optional<QList<ReviewCommentEntity>> m_shownComments;
    std::optional<ReviewCommentsStatus> m_shownCommentsStatus;
};

// One comment: the commenter's avatar beside a light bubble with the name
// (or "Reader") above the text.
QWidget *reviewCommentTile(const ReviewCommentEntity &comment);

} // namespace kiru
