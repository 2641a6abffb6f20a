/*
 * Shows the reviewer's standing as a column of cards, built from the state its bloc holds. Loads,
 * both plain and quiet, are requested as events, and render() answers each state change with a
 * loading, failure, empty or content view. The page remembers the studio it last drew, so a load
 * that brings equal data leaves the widgets alone. Any difference rebuilds the whole column. The
 * buttons and cards only push routes; nothing is edited here.
 */
#include "features/reviews/presentation/pages/reviewer_studio_page.h"

#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/custom_button.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/reviews/presentation/states/reviewer_studio_bloc.h"
#include "features/reviews/presentation/widgets/reviewer_studio_cards.h"

namespace kiru {

namespace {

constexpr int kStudioSideInset = 20;
constexpr int kStudioExtraBottom = 8;

} // namespace

// The signal is connected before the first reload(), and render() then draws the current state
// without waiting for a change.
ReviewerStudioPage::ReviewerStudioPage(QWidget *parent)
    : AccountPageScaffold(QStringLiteral("Reviewer Studio"), parent), m_bloc(appServices().get<ReviewerStudioBloc>()),
      m_status(new StatusBody(LoadingVariant::cards, [this] { reload(); }))
{
    setObjectName(QStringLiteral("reviewerStudioPage"));
    appBar()->setTitleStyle(playfairAppBarTitle());
    setBody(m_status);
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    // The key is heard across the whole window, so the handler also checks that this page is the
    // one on show before loading.
    reloadKey->setContext(Qt::WindowShortcut);
    connect(reloadKey, &QShortcut::activated, this, [this] {
        if (isVisible())
            reload();
    });
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &ReviewerStudioPage::render);
    reload();
    render();
}

ReviewerStudioPage::~ReviewerStudioPage()
{
    m_bloc->close();
}

void ReviewerStudioPage::reload()
{
    m_bloc->add(ReviewerStudioLoadRequested{});
}

void ReviewerStudioPage::refreshQuietly()
{
    m_bloc->add(ReviewerStudioLoadRequested{.quiet = true});
}

void ReviewerStudioPage::render()
{
    const ReviewerStudioState &state = m_bloc->state();
    // Comes before the early returns below, so a refresh notice is handled even when the studio is
    // unchanged and nothing is redrawn. The counter member carries what was already told from one
    // render to the next.
    tellRefreshFailure(this, state.refreshNotice, m_toldRefreshFailures);
    switch (state.status) {
    case ReviewerStudioStatus::initial:
    case ReviewerStudioStatus::loading:
        // Forgotten whenever another view replaces the cards, so m_shown stands only for a studio
        // drawn as content.
        m_shown.reset();
        m_status->showLoading();
        return;
    case ReviewerStudioStatus::failure:
        m_shown.reset();
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load studio")));
        return;
    case ReviewerStudioStatus::success:
        break;
    }
    // A successful load may still carry no studio; that gets the empty view, not the failure view.
    if (!state.studio) {
        m_shown.reset();
        m_status->showEmpty(QStringLiteral("Studio unavailable"));
        return;
    }
    // Compares every field by value, including the requirement and review lists. If only
    // lifetimePaidEtb moves from 120 to 150, the studios differ and the cards are built again; if
    // nothing moved, the page stays as it is.
    if (m_status->status() == BodyStatus::content && m_shown == state.studio)
        return;
    m_shown = state.studio;
    // The studio loaded again keeps its scroll.
    m_status->showContentInPlace(buildContent(*state.studio));
}

// Makes a fresh widget tree on each call and returns its scroll area for the status view to show.
// The callbacks capture the page, not the studio passed in, so they do not depend on that
// reference later.
QWidget *ReviewerStudioPage::buildContent(const ReviewerStudioEntity &studio)
{
    ScrollColumn list =
        makeScrollColumn(shellScrollInsets(ViewInsets::of(this), kStudioSideInset, Spacing::kLg, kStudioExtraBottom));
    list.scroll->setObjectName(QStringLiteral("reviewerStudioScroll"));
    list.column->setSpacing(Spacing::kLg);
    list.column->addWidget(studioHeroCard(studio));
    list.column->addWidget(studioRoadmapCard(studio));
    list.column->addWidget(studioRatesCard(studio));
    list.column->addWidget(
        studioMonthCard(studio, [this](int id) { appPush(this, QStringLiteral("/reviews/%1").arg(id)); }));
    list.column->addWidget(studioWalletCard(studio, [this] { appPush(this, QStringLiteral("/wallet")); }));

    auto *write = new CustomButton(QStringLiteral("Write a review"));
    write->setObjectName(QStringLiteral("studioWriteReview"));
    write->setIcon(AppIcons::glyphIcon(Glyph::kPencil, 16, Qt::white));
    connect(write, &QPushButton::clicked, this, [this] { appPush(this, QStringLiteral("/reviews/write")); });
    list.column->addWidget(write);

    auto *policy = new QPushButton(QStringLiteral("Reviewer monetization policy (Terms §7)"));
    policy->setObjectName(QStringLiteral("studioPolicy"));
    policy->setProperty("kiruVariant", QStringLiteral("text"));
    policy->setCursor(Qt::PointingHandCursor);
    connect(policy, &QPushButton::clicked, this, [this] { appPush(this, QStringLiteral("/terms")); });
    // Centring keeps the button at its own width; without an alignment the column would stretch
    // its clickable area.
    list.column->addWidget(policy, 0, Qt::AlignHCenter);
    // Takes up spare height, so a short column stays packed at the top.
    list.column->addStretch();
    return list.scroll;
}

} // namespace kiru

#include "moc_reviewer_studio_page.cpp"
