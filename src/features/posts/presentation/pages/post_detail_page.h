#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "features/posts/presentation/states/post_detail_state.h"
#include "features/posts/presentation/widgets/post_detail_body.h"

class QPlainTextEdit;
class QPushButton;
class QShowEvent;
class QToolButton;

namespace kiru {

class AccountSession;
class KiruAppBar;
class PostDetailBloc;
class StatusBody;

// One post with its comments; like, follow and comment for a signed-in
// user (a guest signs in first and comes back here), "Edit post" for its
// author and the report menu for everybody. With `focusComment` the comment
// field takes the focus once, when the post is first shown. F5 reloads.
class PostDetailPage : public QWidget {
    Q_OBJECT
public:
    PostDetailPage(int id, bool focusComment, QWidget *parent = nullptr);
    ~PostDetailPage() override;

    int id() const { return m_id; }
    PostDetailBloc &bloc() const { return *m_bloc; }
    StatusBody *statusBody() const { return m_status; }
    PostDetailBody *body() const { return m_body; }
    QPlainTextEdit *commentField() const { return m_commentField; }
    QPushButton *sendButton() const { return m_send; }
    QToolButton *editButton() const { return m_edit; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render();
    void reactToChanges(const PostDetailState &state);
    void maybeFocusComment();
    void sendComment();
    void editPost();
    // Runs `action` for a signed-in user; takes a guest to sign-in, with
    // this post as the place to come back to.
    void requireSignInThen(const std::function<void()> &action);
    int signedInUserId() const;
    QWidget *buildComposer();

    int m_id;
    bool m_focusComment;
    bool m_focusRequested = false;
    std::shared_ptr<PostDetailBloc> m_bloc;
    std::shared_ptr<AccountSession> m_session;
    KiruAppBar *m_appBar;
    QToolButton *m_edit;
    StatusBody *m_status;
    QWidget *m_composer = nullptr;
    QPlainTextEdit *m_commentField = nullptr;
    QPushButton *m_send = nullptr;
    QPointer<PostDetailBody> m_body;
    // What the last state held, so messages show once and the field clears
    // only when the comments grow.
    std::optional<QString> m_shownActionMessage;
    qsizetype m_shownComments = 0;
};

} // namespace kiru
