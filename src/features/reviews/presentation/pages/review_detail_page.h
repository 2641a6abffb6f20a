#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "features/reviews/presentation/states/review_detail_state.h"
#include "features/reviews/presentation/widgets/review_detail_body.h"

class QPlainTextEdit;
class QShowEvent;
class QToolButton;

namespace kiru {

class AccountSession;
class KiruAppBar;
class ModerationMenuButton;
class ReviewDetailBloc;
class StatusBody;

// One review with its likes, comments and reviewer; sharing through the
// message-share link and reporting in the app bar. Open to guests: a like,
// a follow or a comment takes a guest to sign-in first, back to this
// review. F5 reloads.
class ReviewDetailPage : public QWidget {
    Q_OBJECT
public:
    explicit ReviewDetailPage(int id, QWidget *parent = nullptr);
    ~ReviewDetailPage() override;

    int id() const { return m_id; }
    ReviewDetailBloc &bloc() const { return *m_bloc; }
    StatusBody *statusBody() const { return m_status; }
    QToolButton *shareButton() const { return m_share; }
    ReviewDetailBody *body() const { return m_body; }

    // The text shared for a review: its title (when it has one, even an
    // empty one; else the book's), " — " and its public address.
    static QString shareText(const ReviewEntity &review);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render();
    void reactToMessages(const ReviewDetailState &state);
    void share();
    void submitComment();
    // Runs `action` for a signed-in user; takes a guest to sign-in, with
    // this review as the place to come back to.
    void requireSignInThen(const std::function<void()> &action);
    int signedInUserId() const;

    int m_id;
    std::shared_ptr<ReviewDetailBloc> m_bloc;
    std::shared_ptr<AccountSession> m_session;
    KiruAppBar *m_appBar;
    QToolButton *m_share;
    ModerationMenuButton *m_moderation;
    StatusBody *m_status;
    QPointer<ReviewDetailBody> m_body;
    // The last messages shown, so each shows once.
    std::optional<QString> m_shownCommentError;
    std::optional<QString> m_shownActionMessage;
    bool m_wasSubmitting = false;
};

} // namespace kiru
