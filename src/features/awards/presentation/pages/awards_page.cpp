/*
 * Loads the awards, picks the one that matters most and replaces itself with that award's page.
 * render() follows the bloc's state and, on reaching success, stores the pick and calls forward().
 * When the page is hidden at that time the pick waits, and showEvent() tries again.
 */
#include "features/awards/presentation/pages/awards_page.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/theme/icon_glyphs.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/kiru_app_bar.h"
#include "features/awards/presentation/states/awards_list_bloc.h"
#include "features/community/presentation/frames/programme_page_frame.h"

namespace kiru {

namespace {

// Lower ranks win. An open vote beats the status text, so an award marked "completed" with voting
// still open ranks 0. The 9 puts a missing or unknown status behind the known ones.
int awardRank(const AwardListItemEntity &item)
{
    if (item.votingOpen)
        return 0;
    const QString status = item.status.value_or(QString()).toLower();
    if (status == QLatin1String("voting"))
        return 0;
    if (status == QLatin1String("active"))
        return 1;
    if (status == QLatin1String("completed"))
        return 2;
    return 9;
}

QString noAwardText()
{
    return QStringLiteral("No award is open yet. Check back when the next season begins.");
}

} // namespace

std::optional<int> pickPublicAwardId(const QList<AwardListItemEntity> &items)
{
    if (items.isEmpty())
        return std::nullopt;
    // Sorts a copy, leaving the state's list as it is. For id 4 (completed, 2024), id 7 (active,
    // 2022) and id 9 (active, 2023) the ranks are 2, 1 and 1, so the later year decides and 9 is
    // picked.
    QList<AwardListItemEntity> ranked = items;
    std::stable_sort(ranked.begin(), ranked.end(), [](const AwardListItemEntity &a, const AwardListItemEntity &b) {
        const int rankA = awardRank(a);
        const int rankB = awardRank(b);
        if (rankA != rankB)
            return rankA < rankB;
        // A missing year counts as 0 and so comes after any real year of the same rank.
        return a.year.value_or(0) > b.year.value_or(0);
    });
    const int id = ranked.first().id;
    return id > 0 ? std::optional<int>(id) : std::nullopt;
}

AwardsPage::AwardsPage(QWidget *parent)
    : QWidget(parent), m_bloc(appServices().get<AwardsListBloc>()),
      m_status(new StatusBody(LoadingVariant::cards, [this] { m_bloc->add(AwardsListLoadRequested{}); }))
{
    setObjectName(QStringLiteral("awardsPage"));
    m_appBar = frameProgrammePage(this, QStringLiteral("Awards"), m_status,
                                  [this] { m_bloc->add(AwardsListRefreshRequested{}); });
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &AwardsPage::render);
    m_bloc->add(AwardsListLoadRequested{});
    render();
}

AwardsPage::~AwardsPage()
{
    m_bloc->close();
}

void AwardsPage::render()
{
    const AwardsListState &state = m_bloc->state();
    // Must be worked out before m_lastStatus is overwritten. It is true only on the step into
    // success, so another signal in the same status does not open the award a second time.
    const bool becameSuccess = state.status == AwardsListStatus::success && m_lastStatus != state.status;
    m_lastStatus = state.status;
    switch (state.status) {
    case AwardsListStatus::initial:
    case AwardsListStatus::loading:
        m_status->showLoading();
        return;
    case AwardsListStatus::failure:
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load awards")));
        return;
    case AwardsListStatus::success:
        break;
    }
    const std::optional<int> picked = pickPublicAwardId(state.items);
    if (!picked) {
        m_status->showEmpty(noAwardText(), Glyph::kTrophy);
        return;
    }
    // The route changes in a moment.
    m_status->showLoading();
    if (becameSuccess) {
        m_pendingAwardId = picked;
        forward();
    }
}

void AwardsPage::forward()
{
    // A page out of sight (another branch shows, a page covers it) gives
    // way when it is shown again, not in place of what is on top.
    if (!m_pendingAwardId || !isVisible())
        return;
    // The location is built and the pending id cleared before the replacement, since that may take
    // this page away; nothing of the page is touched afterwards.
    const QString location = QStringLiteral("/awards/%1").arg(*m_pendingAwardId);
    m_pendingAwardId.reset();
    appReplace(this, location);
}

void AwardsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const AppRouter *router = AppRouter::of(this);
    m_appBar->setShowsBack(router && router->canPop());
    // The timer is bound to this page, so it does not fire once the page is destroyed, and
    // forward() checks visibility again in case the page was hidden in between.
    if (m_pendingAwardId) {
        // Not from inside the show: the router is still laying pages out.
        QTimer::singleShot(0, this, &AwardsPage::forward);
    }
}

} // namespace kiru

#include "moc_awards_page.cpp"
