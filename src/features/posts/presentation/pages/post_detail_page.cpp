/*
 * Shows one post between an app bar and a comment composer, and redraws it from a single state
 * object. Likes, follows, comments and reloads only add an event to the bloc; its stateChanged
 * signal brings control back to render(). That picks the loading, failure, empty or content view,
 * builds a new body when the current one no longer fits, and ends in reactToChanges(), which
 * compares the state with the one before. Actions that need an account pass through
 * requireSignInThen() first.
 */
#include "features/posts/presentation/pages/post_detail_page.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/navigation/navigation_helpers.h"
#include "core/session/account_session.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/moderation/presentation/menu/moderation_menu_button.h"
#include "features/posts/presentation/pages/post_locations.h"
#include "features/posts/presentation/pages/post_route_extra.h"
#include "features/posts/presentation/states/post_detail_bloc.h"
#include "features/posts/presentation/widgets/post_detail_body.h"

namespace kiru {

namespace {

constexpr int kPostBodyMaxWidth = 720;

} // namespace

PostDetailPage::PostDetailPage(int id, bool focusComment, QWidget *parent)
    : QWidget(parent), m_id(id), m_focusComment(focusComment), m_bloc(appServices().get<PostDetailBloc>()),
      m_session(appServices().get<AccountSession>()), m_appBar(new KiruAppBar(QStringLiteral("Post"))),
      m_edit(new QToolButton),
      m_status(new StatusBody(LoadingVariant::cards, [this] { m_bloc->add(PostDetailLoadRequested{m_id}); }))
{
    setObjectName(QStringLiteral("postDetailPage"));
    setAutoFillBackground(true);
    // Auto-fill paints with the palette's Window role, so the background needs both this colour
    // and the flag set above.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, AppColors::color(AppColors::kSurface));
    setPalette(palette);

    m_appBar->setTitleStyle(playfairAppBarTitle());
    m_edit->setObjectName(QStringLiteral("postEdit"));
    m_edit->setToolTip(QStringLiteral("Edit post"));
    m_edit->setAccessibleName(QStringLiteral("Edit post"));
    m_edit->setIcon(AppIcons::glyphIcon(Glyph::kPencil, 18, Qt::white));
    m_edit->setIconSize(QSize(18, 18));
    m_edit->setFixedSize(40, 40);
    m_edit->setAutoRaise(true);
    m_edit->setCursor(Qt::PointingHandCursor);
    m_edit->hide();
    connect(m_edit, &QToolButton::clicked, this, &PostDetailPage::editPost);
    m_appBar->addAction(m_edit);
    m_appBar->addAction(new ModerationMenuButton(
        {.contentType = QStringLiteral("post"), .contentId = id, .iconColor = QColor(Qt::white)}));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_appBar);
    column->addWidget(m_status, 1);
    m_composer = buildComposer();
    column->addWidget(m_composer);

    // The shortcut is window-wide, so it works while the comment field has the focus; a hidden
    // page does not reload.
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    reloadKey->setContext(Qt::WindowShortcut);
    connect(reloadKey, &QShortcut::activated, this, [this] {
        if (isVisible())
            m_bloc->add(PostDetailLoadRequested{m_id});
    });
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &PostDetailPage::render);
    // The edit and follow buttons follow the sign-in.
    connect(m_session.get(), &AccountSession::changed, this, [this] {
        // Clearing the pointer deletes no widget. It makes render() build a new body for the new
        // account, even where shows() would accept the old one.
        if (m_body)
            m_body.clear();
        render();
    });
    m_bloc->add(PostDetailLoadRequested{m_id});
    render();
}

PostDetailPage::~PostDetailPage()
{
    m_bloc->close();
}

// Sets m_commentField and m_send, which render() and reactToChanges() use without a null test, so
// the constructor calls this before its first render().
QWidget *PostDetailPage::buildComposer()
{
    auto *bar = new QFrame;
    bar->setObjectName(QStringLiteral("postComposer"));
    // The object name in the selector keeps the top border off the comment field: QPlainTextEdit
    // is itself a QFrame and would match a bare QFrame rule.
    bar->setStyleSheet(
        QStringLiteral("QFrame#postComposer { background: %1; border-top: 1px solid %2; }")
            .arg(AppColors::color(AppColors::kSurface).name(), AppColors::color(AppColors::kHairline).name()));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(Spacing::kLg, Spacing::kSm, Spacing::kLg, Spacing::kSm);
    row->setSpacing(Spacing::kSm);
    m_commentField = new QPlainTextEdit;
    m_commentField->setObjectName(QStringLiteral("postCommentField"));
    m_commentField->setPlaceholderText(QStringLiteral("Write a comment…"));
    m_commentField->setAccessibleName(QStringLiteral("Write a comment…"));
    m_commentField->setTabChangesFocus(true);
    // One to three lines.
    const int line = m_commentField->fontMetrics().lineSpacing();
    m_commentField->setMinimumHeight(line + 24);
    m_commentField->setMaximumHeight(3 * line + 24);
    m_commentField->setStyleSheet(
        QStringLiteral("QPlainTextEdit#postCommentField { background: %1; border: 1px solid %2; "
                       "border-radius: 12px; padding: 4px 8px; }")
            .arg(AppColors::color(AppColors::kSurface).name(), AppColors::color(AppColors::kHairline).name()));
    // The height is 24 pixels plus one to three lines: at a line spacing of 16, one line (or none)
    // gives 40, two give 56, three or more 72. Clearing the field runs this too and shrinks it
    // back.
    connect(m_commentField, &QPlainTextEdit::textChanged, this, [this] {
        const int lines = std::clamp(int(m_commentField->document()->lineCount()), 1, 3);
        m_commentField->setFixedHeight(lines * m_commentField->fontMetrics().lineSpacing() + 24);
    });
    m_commentField->setFixedHeight(line + 24);
    row->addWidget(m_commentField, 1);
    m_send = new QPushButton;
    m_send->setObjectName(QStringLiteral("postCommentSend"));
    m_send->setProperty("kiruVariant", QStringLiteral("primary"));
    m_send->setCursor(Qt::PointingHandCursor);
    m_send->setToolTip(QStringLiteral("Send"));
    m_send->setAccessibleName(QStringLiteral("Send"));
    m_send->setIcon(AppIcons::glyphIcon(Glyph::kPaperPlane, 16, Qt::white));
    m_send->setFixedSize(44, 40);
    connect(m_send, &QPushButton::clicked, this, &PostDetailPage::sendComment);
    row->addWidget(m_send, 0, Qt::AlignBottom);
    bar->hide();
    return bar;
}

// Returns 0 for a guest, and also when the session holds no account.
int PostDetailPage::signedInUserId() const
{
    const std::shared_ptr<const AccountSummary> user = m_session->account();
    return m_session->isSignedIn() && user ? user->userId : 0;
}

// Redraws the page from the current state. The switch is left by break, not return, so that
// reactToChanges() runs for every status.
void PostDetailPage::render()
{
    const PostDetailState &state = m_bloc->state();
    const int userId = signedInUserId();
    const bool shown = state.status == PostDetailStatus::success && state.post;
    // The test for a positive id keeps a guest's 0 from ever matching an author id.
    m_edit->setVisible(shown && userId > 0 && userId == state.post->userId);
    m_composer->setVisible(shown);
    m_send->setEnabled(!state.isBusy);
    switch (state.status) {
    case PostDetailStatus::initial:
    case PostDetailStatus::loading:
        m_status->showLoading();
        break;
    case PostDetailStatus::failure:
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load post")));
        break;
    case PostDetailStatus::success:
        if (!state.post) {
            m_status->showEmpty(QStringLiteral("Post not found"));
            break;
        }
        // Every answer is shown whole (a comment just sent, a count, an
        // edit made elsewhere); a like or a follow only updates the body.
        if (m_status->status() != BodyStatus::content || !m_body ||
            !m_body->shows(*state.post, state.comments, userId)) {
            auto *body = new PostDetailBody(state.post, state.comments, userId);
            connect(body, &PostDetailBody::likeRequested, this,
                    [this] { requireSignInThen([this] { m_bloc->add(PostDetailToggleLikeRequested{}); }); });
            connect(body, &PostDetailBody::followRequested, this,
                    [this] { requireSignInThen([this] { m_bloc->add(PostDetailToggleFollowRequested{}); }); });
            connect(body, &PostDetailBody::authorRequested, this,
                    [this](int authorId) { openPublicUserProfile(this, authorId); });
            // A QPointer turns null when its widget is deleted; the test above then builds a new
            // body.
            m_body = body;
            ScrollColumn scroll =
                makeScrollColumn(QMargins(Spacing::kXl, Spacing::kXl, Spacing::kXl, Spacing::kXl), kPostBodyMaxWidth);
            scroll.scroll->setObjectName(QStringLiteral("postDetailScroll"));
            scroll.column->addWidget(body);
            // A post read again keeps the reader's place in it.
            m_status->showContentInPlace(scroll.scroll);
            maybeFocusComment();
        }
        // Runs for a kept body and a new one alike, so the latest record and the busy flag reach
        // both.
        m_body->update(state.post, state.isBusy);
        break;
    }
    reactToChanges(state);
}

// A message repeated in the next state shows no second snack bar, but the same text shows again
// after a state without one, because that absence is recorded too. Comments growing from 2 to 3
// with no message clear the draft; an error leaves it for another try.
void PostDetailPage::reactToChanges(const PostDetailState &state)
{
    const bool newMessage = state.actionMessage && state.actionMessage != m_shownActionMessage;
    const bool moreComments = state.comments.size() > m_shownComments;
    if (newMessage)
        showSnackBar(this, *state.actionMessage, SnackBarTone::error);
    else if (moreComments && !state.actionMessage)
        m_commentField->clear();
    m_shownActionMessage = state.actionMessage;
    m_shownComments = state.comments.size();
}

// Runs whenever a body is built. The flag is set at once, so a body rebuilt by a reload does not
// pull the focus back.
void PostDetailPage::maybeFocusComment()
{
    if (!m_focusComment || m_focusRequested)
        return;
    m_focusRequested = true;
    // The zero timer waits for the next turn of the event loop, after the current render() has
    // finished. With the page as its context, it is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            m_commentField->setFocus(Qt::OtherFocusReason);
    });
}

// The action runs before this returns. A guest's action is dropped, not queued: nothing here
// repeats it after sign-in.
void PostDetailPage::requireSignInThen(const std::function<void()> &action)
{
    if (m_session->isSignedIn()) {
        action();
        return;
    }
    openAuthedRoute(this, postLocation(m_id));
}

// Blank text sends nothing. The field is not cleared here but in reactToChanges(), once the
// comments have grown, so a failed send keeps the draft.
void PostDetailPage::sendComment()
{
    const QString text = m_commentField->toPlainText().trimmed();
    if (text.isEmpty())
        return;
    requireSignInThen([this, text] { m_bloc->add(PostDetailAddCommentRequested{m_id, text}); });
}

// Post 7 opens /posts/7/edit. With a router the loaded post travels along, so the editor can fill
// its form from it; without one only the location is passed.
void PostDetailPage::editPost()
{
    const PostRef post = m_bloc->state().post;
    if (!post)
        return;
    const QString location = postLocation(m_id) + QStringLiteral("/edit");
    if (AppRouter *router = AppRouter::of(this))
        router->push(location, postRouteExtra(post));
    else
        appPush(this, location);
}

void PostDetailPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const AppRouter *router = AppRouter::of(this);
    // Asked at each show, since what lies below the page in the router can change in between.
    m_appBar->setShowsBack(router && router->canPop());
}

} // namespace kiru

#include "moc_post_detail_page.cpp"
