/*
 * Shows one award and lets the user vote in it, drawing everything from the bloc's state. Events
 * go to the bloc, each state change comes back through render(), and the body reports vote clicks
 * to vote(), which handles sign-in and confirmation before it sends the vote event. The body is
 * rebuilt only when the award itself changes, so that voting does not disturb the scroll position.
 */
#include "features/awards/presentation/pages/award_detail_page.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/navigation/navigation_helpers.h"
#include "core/navigation/shell_insets.h"
#include "core/session/account_session.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "core/widgets/forms/confirm_dialog.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/awards/presentation/states/award_detail_bloc.h"
#include "features/awards/presentation/widgets/award_body.h"
#include "features/community/presentation/frames/programme_page_frame.h"

namespace kiru {

namespace {

constexpr int kAwardBodyMaxWidth = 980;

// The question before a vote: "Vote for “<nominee>” in <category>?".
ConfirmDialogOptions awardVoteQuestion(const QString &nominee, const QString &category)
{
    return {
        .objectName = QStringLiteral("awardVoteConfirm"),
        .title = QStringLiteral("Confirm your vote"),
        .message =
            QStringLiteral("Vote for “%1” in %2?\n\nYou can only vote once in this category.").arg(nominee, category),
        .cancelLabel = QStringLiteral("Cancel"),
        .cancelObjectName = QStringLiteral("awardVoteCancel"),
        .confirmLabel = QStringLiteral("Confirm vote")};
}

} // namespace

AwardDetailPage::AwardDetailPage(int awardId, QWidget *parent)
    : QWidget(parent), m_awardId(awardId), m_bloc(appServices().get<AwardDetailBloc>()),
      m_session(appServices().get<AccountSession>()),
      m_status(new StatusBody(LoadingVariant::cards, [this] { reload(); }))
{
    setObjectName(QStringLiteral("awardDetailPage"));
    m_appBar = frameProgrammePage(this, QStringLiteral("Award"), m_status, [this] { reload(); });
    // Connected before the first load so that no state change is missed; the render() below then
    // fills the page from whatever state the bloc has by that time.
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &AwardDetailPage::render);
    reload();
    render();
}

AwardDetailPage::~AwardDetailPage()
{
    // The bloc came from a factory for this page alone, so closing it here affects no other page.
    m_bloc->close();
}

void AwardDetailPage::reload()
{
    m_bloc->add(AwardDetailLoadRequested{m_awardId});
}

void AwardDetailPage::render()
{
    const AwardDetailState &state = m_bloc->state();
    // The bloc keeps the old award while it loads again, so the title does not flicker back to
    // "Award" on a reload.
    m_appBar->setTitle(state.award ? state.award->title : QStringLiteral("Award"));
    switch (state.status) {
    case AwardDetailStatus::initial:
    case AwardDetailStatus::loading:
        m_status->showLoading();
        break;
    case AwardDetailStatus::failure:
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load award")));
        break;
    case AwardDetailStatus::success:
        if (!state.award) {
            m_status->showEmpty(QStringLiteral("Not found"));
            break;
        }
        // A new body is needed when a loading, failure or empty view has taken its place, when the
        // old one is gone, or when the award differs. The start and end of a vote change only the
        // action fields, so they skip this block and reach just setVoting() below.
        if (m_status->status() != BodyStatus::content || !m_body || m_body->award() != *state.award) {
            ScrollColumn scroll =
                makeScrollColumn(shellScrollInsets(ViewInsets::of(this), 0, 0, 16), kAwardBodyMaxWidth);
            scroll.scroll->setObjectName(QStringLiteral("awardScroll"));
            auto *body = new AwardBody(*state.award, scroll.content);
            connect(body, &AwardBody::voteRequested, this,
                    [this](int categoryId, int nomineeId) { vote(categoryId, nomineeId); });
            scroll.column->addWidget(body);
            m_body = body;
            // Counts read again after a vote keep the place and the focus.
            m_status->showContentInPlace(scroll.scroll);
        }
        m_body->setVoting(state.isActionLoading, state.votingNomineeId);
        break;
    }
    // render() runs on every state change, so a message still in the state must not pop up again.
    // A new vote first clears the message, which also clears the remembered one, so the same text
    // can show again for the next vote.
    if (state.actionMessage && state.actionMessage != m_shownActionMessage)
        showSnackBar(this, *state.actionMessage);
    m_shownActionMessage = state.actionMessage;
}

QCoro::Task<> AwardDetailPage::vote(int categoryId, int nomineeId)
{
    if (!m_body)
        co_return;
    if (!m_session->isSignedIn()) {
        openAuthedRoute(this, QStringLiteral("/awards/%1").arg(m_awardId));
        co_return;
    }
    QString nomineeName;
    QString categoryName;
    // The names come from the award on show, so the question matches what was clicked. An id that
    // is not found leaves its name empty.
    for (const AwardCategoryEntity &category : m_body->award().categories) {
        if (category.categoryId != categoryId)
            continue;
        categoryName = category.name;
        for (const AwardNomineeEntity &nominee : category.nominees) {
            if (nominee.nomineeId == nomineeId)
                nomineeName = nominee.name;
        }
    }
    // The page can be destroyed while the dialog is open, and the coroutine then resumes with a
    // dangling `this`. The guard must therefore be tested first, before isVisible() or any member
    // is used. A page that was hidden meanwhile drops the vote even if it was confirmed.
    const QPointer<AwardDetailPage> self(this);
    const ConfirmDialogOptions question = awardVoteQuestion(nomineeName, categoryName);
    const bool confirmed = co_await askToConfirm(this, question);
    if (!self || !confirmed || !isVisible())
        co_return;
    m_bloc->add(AwardVoteRequested{m_awardId, categoryId, nomineeId});
}

void AwardDetailPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Asked on each show, because what lies beneath this page can differ from one show to the
    // next; without a router there is no back button.
    const AppRouter *router = AppRouter::of(this);
    m_appBar->setShowsBack(router && router->canPop());
}

} // namespace kiru

#include "moc_award_detail_page.cpp"
