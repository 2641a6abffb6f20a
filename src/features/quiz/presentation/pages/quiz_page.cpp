#include "features/quiz/presentation/pages/quiz_page.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/icon_glyphs.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/community/presentation/frames/programme_page_frame.h"
#include "features/quiz/presentation/states/quiz_bloc.h"
#include "features/quiz/presentation/widgets/quiz_views.h"

namespace kiru {

namespace {

constexpr int kQuizColumnWidth = 760;

// A view centred across the page, as tall as the page.
QWidget *quizCentred(QWidget *view)
{
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    row->addWidget(view, 100);
    row->addStretch();
    return holder;
}

// Whether the view is part of what the body shows now (an old view lingers
// until it is deleted later).
bool quizViewOnShow(const StatusBody *body, const QWidget *view)
{
    return view && body->status() == BodyStatus::content && body->view() &&
           (body->view() == view || body->view()->isAncestorOf(view));
}

} // namespace

QuizPage::QuizPage(QWidget *parent)
    : QWidget(parent), m_bloc(appServices().get<QuizBloc>()),
      m_status(new StatusBody(LoadingVariant::quiz, [this] { loadNextRound(); })),
      m_guard(new ConfirmPopScope(m_status))
{
    setObjectName(QStringLiteral("quizPage"));
    m_appBar = frameProgrammePage(this, QStringLiteral("Kiru Quiz"), m_guard, [this] { reloadAfterAsking(); });
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &QuizPage::render);
    loadNextRound();
    render();
}

QuizPage::~QuizPage()
{
    m_bloc->close();
}

void QuizPage::loadNextRound()
{
    m_bloc->add(QuizLoadNextRoundRequested{});
}

QCoro::Task<> QuizPage::reloadAfterAsking()
{
    // Picks are the user's work: F5 on them asks first, as leaving does.
    const QPointer<QuizPage> self(this);
    const bool reload = co_await m_guard->canLeave();
    if (self && reload)
        loadNextRound();
}

void QuizPage::render()
{
    const QuizState &state = m_bloc->state();
    const bool onQuestions = state.phase == QuizPhase::questions;
    m_guard->setDirty(onQuestions && !state.answers.isEmpty());
    m_guard->setSaving(onQuestions && state.isActionLoading);
    if (state.status == QuizStatus::initial || (state.status == QuizStatus::loading && state.phase == QuizPhase::intro))
        m_status->showLoading();
    else if (state.status == QuizStatus::failure)
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load quiz")));
    else if (state.phase == QuizPhase::result)
        showResult(state);
    else if (state.phase == QuizPhase::intro)
        showIntro(state);
    else
        showQuestions(state);
    if (state.actionMessage && state.actionMessage != m_shownActionMessage)
        showSnackBar(this, *state.actionMessage, SnackBarTone::error);
    m_shownActionMessage = state.actionMessage;
}

void QuizPage::showIntro(const QuizState &state)
{
    if (!state.nextRound) {
        m_status->showEmpty(QStringLiteral("You have completed all available rounds"), Glyph::kTrophy);
        return;
    }
    if (!quizViewOnShow(m_status, m_intro) || m_intro->round() != *state.nextRound) {
        auto *intro = new QuizIntroView(*state.nextRound);
        connect(intro, &QuizIntroView::startRequested, this,
                [this](int roundId) { m_bloc->add(QuizStartRequested{roundId}); });
        m_intro = intro;
        m_status->showContent(quizCentred(intro));
    }
    m_intro->setStarting(state.isActionLoading);
}

void QuizPage::showQuestions(const QuizState &state)
{
    if (!quizViewOnShow(m_status, m_questions) || m_questions->questions() != state.questions) {
        ScrollColumn scroll = makeScrollColumn(shellScrollInsets(ViewInsets::of(this), 16, 16), kQuizColumnWidth);
        scroll.scroll->setObjectName(QStringLiteral("quizQuestionsScroll"));
        auto *questions = new QuizQuestionsView(state.questions, scroll.content);
        connect(questions, &QuizQuestionsView::answerPicked, this, [this](int questionId, const QString &letter) {
            m_bloc->add(QuizAnswerSelected{questionId, letter});
        });
        connect(questions, &QuizQuestionsView::submitRequested, this, [this] { m_bloc->add(QuizSubmitRequested{}); });
        scroll.column->addWidget(questions);
        m_questions = questions;
        m_status->showContent(scroll.scroll);
    }
    m_questions->setPicks(state.answers, state.isActionLoading);
}

void QuizPage::showResult(const QuizState &state)
{
    if (quizViewOnShow(m_status, m_result))
        return;
    auto *result = new QuizResultView(state.result);
    connect(result, &QuizResultView::continueRequested, this, &QuizPage::loadNextRound);
    m_result = result;
    m_status->showContent(quizCentred(result));
}

void QuizPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const AppRouter *router = AppRouter::of(this);
    m_appBar->setShowsBack(router && router->canPop());
}

} // namespace kiru

#include "moc_quiz_page.cpp"
