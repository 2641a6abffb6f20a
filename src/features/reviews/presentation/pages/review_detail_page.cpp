/*
 * Shows one review and turns what the user does on it into events for the bloc. Events go in
 * through add(), and each state change comes back through render(), which picks the loading,
 * failure, empty or content view and then passes on one-time messages. The content widget is kept
 * between states of the same review, so only its data is refreshed. Likes, follows and comments
 * pass through one sign-in gate, while sharing works for guests too.
 */
#include "features/reviews/presentation/pages/review_detail_page.h"

#include <QPlainTextEdit>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/navigation/navigation_helpers.h"
#include "core/navigation/shell_insets.h"
#include "core/session/account_session.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/text_style.h"
#include "core/utils/public_urls.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/outside_address.h"
#include "core/widgets/snack_bar.h"
#include "features/community/presentation/frames/community_detail_frame.h"
#include "features/moderation/presentation/menu/moderation_menu_button.h"
#include "features/reviews/presentation/states/review_detail_bloc.h"
#include "features/reviews/presentation/widgets/review_detail_body.h"

namespace kiru {

namespace {

// Width limit handed to the scroll area that wraps the review body.
constexpr int kReviewBodyMaxWidth = 760;

// The review's in-app route, used as the place to return to after sign-in: id 7 gives
// "/reviews/7".
QString reviewLocation(int id)
{
    return QStringLiteral("/reviews/%1").arg(id);
}

} // namespace

// Connects render() to the bloc before asking for the first load, so no state change can slip
// past. The closing render() draws the bloc's present state at once instead of waiting for a
// signal.
ReviewDetailPage::ReviewDetailPage(int id, QWidget *parent)
    : QWidget(parent), m_id(id), m_bloc(appServices().get<ReviewDetailBloc>()),
      m_session(appServices().get<AccountSession>()), m_appBar(new KiruAppBar(QStringLiteral("Review"))),
      m_share(communityAppBarButton(QStringLiteral("reviewShare"), QStringLiteral("Share"), Glyph::kShareAlt)),
      m_moderation(new ModerationMenuButton(
          {.contentType = QStringLiteral("review"), .contentId = id, .iconColor = QColor(Qt::white)})),
      m_status(new StatusBody(LoadingVariant::cards, [this] { m_bloc->add(ReviewDetailLoadRequested{m_id}); }))
{
    setObjectName(QStringLiteral("reviewDetailPage"));
    paintCommunityDetailBackground(this);

    m_appBar->setTitleStyle(playfairAppBarTitle());
    m_appBar->addAction(m_share);
    m_appBar->addAction(m_moderation);
    // There is nothing to share yet; render() enables the button once the state holds a review.
    m_share->setEnabled(false);
    connect(m_share, &QToolButton::clicked, this, &ReviewDetailPage::share);
    stackCommunityDetailPage(this, m_appBar, m_status);
    addCommunityReloadKey(this, [this] { m_bloc->add(ReviewDetailLoadRequested{m_id}); });
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &ReviewDetailPage::render);
    // The follow button follows the sign-in.
    connect(m_session.get(), &AccountSession::changed, this, &ReviewDetailPage::render);
    m_bloc->add(ReviewDetailLoadRequested{m_id});
    render();
}

ReviewDetailPage::~ReviewDetailPage()
{
    // The bloc is held by a shared pointer, so letting go of it here need not destroy it; it is
    // closed explicitly when the page goes.
    m_bloc->close();
}

// Gives 0 for a guest, and also when the session counts as signed in but has no account to read.
int ReviewDetailPage::signedInUserId() const
{
    // The local shared pointer keeps the account alive while its id is read.
    const std::shared_ptr<const AccountSummary> user = m_session->account();
    return m_session->isSignedIn() && user ? user->userId : 0;
}

QString ReviewDetailPage::shareText(const ReviewEntity &review)
{
    return review.reviewTitle.value_or(review.bookTitle) + QStringLiteral(" — ") + reviewPublicUrl(review.reviewId);
}

void ReviewDetailPage::render()
{
    const ReviewDetailState &state = m_bloc->state();
    // Depends on the review being there, not on the status, so a review still held during another
    // load stays shareable.
    m_share->setEnabled(state.review.has_value());
    switch (state.status) {
    case ReviewDetailStatus::initial:
    case ReviewDetailStatus::loading:
        m_status->showLoading();
        break;
    case ReviewDetailStatus::failure:
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load review")));
        break;
    case ReviewDetailStatus::success:
        if (!state.review) {
            m_status->showEmpty(QStringLiteral("Not found"));
            break;
        }
        // Builds a new body only when the content view is not showing, the old body is gone, or
        // the review differs. Otherwise, say after a like on review 7 while body 7 is up, only
        // setState() below runs, and text being typed in the comment field survives.
        if (m_status->status() != BodyStatus::content || !m_body || m_body->reviewId() != state.review->reviewId) {
            auto *body = new ReviewDetailBody(*state.review);
            connect(body, &ReviewDetailBody::likeRequested, this,
                    [this] { requireSignInThen([this] { m_bloc->add(ReviewDetailLikeToggleRequested{m_id}); }); });
            connect(body, &ReviewDetailBody::followRequested, this,
                    [this] { requireSignInThen([this] { m_bloc->add(ReviewDetailFollowToggleRequested{}); }); });
            connect(body, &ReviewDetailBody::sendRequested, this, &ReviewDetailPage::submitComment);
            connect(body, &ReviewDetailBody::reviewerRequested, this,
                    [this](int reviewerId) { openPublicUserProfile(this, reviewerId); });
            // Held in a QPointer, which turns null when the widget is deleted; that is why the
            // uses outside this block test it first.
            m_body = body;
            m_status->showContent(communityDetailScroll(body, shellScrollInsets(ViewInsets::of(this), 20, 20, 8),
                                                        kReviewBodyMaxWidth, QStringLiteral("reviewDetailScroll")));
        }
        m_body->setState(state, signedInUserId());
        break;
    }
    // Runs after the switch for every status, so the submitting flag and the last messages are
    // tracked even while no content is shown.
    reactToMessages(state);
}

void ReviewDetailPage::reactToMessages(const ReviewDetailState &state)
{
    // True only on the step from submitting to not submitting. It must be worked out before the
    // next line overwrites the remembered flag.
    const bool submitted = m_wasSubmitting && !state.commentSubmitting;
    m_wasSubmitting = state.commentSubmitting;
    // The text stays in the field until the comment is posted.
    if (submitted && !state.commentError && m_body) {
        m_body->commentField()->clear();
        m_body->commentField()->clearFocus();
    }
    if (state.commentError && state.commentError != m_shownCommentError)
        showSnackBar(this, *state.commentError, SnackBarTone::error);
    // Stored even when empty: once a state clears the error, the same text can be shown again if
    // it comes back. While it stays set, repeated states do not show it twice.
    m_shownCommentError = state.commentError;
    if (state.actionMessage && state.actionMessage != m_shownActionMessage)
        showSnackBar(this, *state.actionMessage, SnackBarTone::error);
    m_shownActionMessage = state.actionMessage;
}

// The action runs right here or not at all. For a guest it is dropped rather than kept, so after
// sign-in the user has to repeat the like, follow or comment.
void ReviewDetailPage::requireSignInThen(const std::function<void()> &action)
{
    if (m_session->isSignedIn()) {
        action();
        return;
    }
    openAuthedRoute(this, reviewLocation(m_id));
}

void ReviewDetailPage::submitComment()
{
    if (!m_body)
        return;
    // Outer blanks do not count towards the two-character minimum: " a " trims to one character
    // and is ignored, while "ok" is sent.
    const QString text = m_body->commentField()->toPlainText().trimmed();
    if (text.size() < 2)
        return;
    requireSignInThen([this, text] { m_bloc->add(ReviewDetailCommentSubmitRequested{m_id, text}); });
}

// Does nothing without a loaded review. The failure notice is shown only while the page is
// visible.
void ReviewDetailPage::share()
{
    const std::optional<ReviewEntity> &review = m_bloc->state().review;
    if (!review)
        return;
    const QUrl url(whatsappShareUrl(shareText(*review)));
    if (!openOutsideAddress(url) && isVisible())
        showSnackBar(this, QStringLiteral("Could not open share link"), 4000);
}

// Whether there is a page to go back to is asked at each showing, as the answer can differ between
// showings; without a router the back button stays off.
void ReviewDetailPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const AppRouter *router = AppRouter::of(this);
    m_appBar->setShowsBack(router && router->canPop());
}

} // namespace kiru

#include "moc_review_detail_page.cpp"
