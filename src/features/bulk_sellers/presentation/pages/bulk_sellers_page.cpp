/*
 * Turns the state of a CommunityListsBloc into the bulk sellers page. The constructor asks the
 * bloc for this list type, and each stateChanged signal runs render(), which picks the loading,
 * failure or list body. showSellers rebuilds the list only when something visible differs from
 * m_shown, the last state drawn. Retry, refresh and quiet refresh all go out as events to the
 * bloc, so results come back by that one path. A clicked card ends in openSeller.
 */
#include "features/bulk_sellers/presentation/pages/bulk_sellers_page.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/navigation/navigation_helpers.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/spacing.h"
#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/bulk_sellers/presentation/widgets/bulk_seller_card.h"
#include "features/community/presentation/frames/programme_page_frame.h"
#include "features/community/presentation/states/community_lists_bloc.h"

namespace kiru {

namespace {

constexpr int kSellersListWidth = 820;

// The default is used only when there is no message at all; an empty message is kept as it is.
QString bulkSellersIntro(const std::optional<QString> &message)
{
    return message.value_or(
        QStringLiteral("Sellers holding five or more books — good for libraries, schools and collectors."));
}

} // namespace

// m_bloc is declared before m_status and so is initialised first. The lambda given to StatusBody
// uses it later, when a load is asked for again.
BulkSellersPage::BulkSellersPage(QWidget *parent)
    : QWidget(parent), m_bloc(appServices().get<CommunityListsBloc>()),
      m_status(new StatusBody(LoadingVariant::cards,
                              [this] { m_bloc->add(CommunityListsLoadRequested{bulkSellersListType()}); })),
      m_appBar(nullptr)
{
    setObjectName(QStringLiteral("bulkSellersPage"));
    m_appBar = frameProgrammePage(this, QStringLiteral("Bulk sellers"), m_status,
                                  [this] { m_bloc->add(CommunityListsRefreshRequested{bulkSellersListType()}); });
    // The connection comes before the first request so that no state change is missed. The direct
    // render() then draws the current state even if no signal has arrived yet.
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &BulkSellersPage::render);
    m_bloc->add(CommunityListsLoadRequested{bulkSellersListType()});
    render();
}

BulkSellersPage::~BulkSellersPage()
{
    m_bloc->close();
}

void BulkSellersPage::refreshQuietly()
{
    // Sends the same event as the page's own refresh, with its second field set to true.
    m_bloc->add(CommunityListsRefreshRequested{bulkSellersListType(), true});
}

void BulkSellersPage::render()
{
    const CommunityListsState &state = m_bloc->state();
    // The notice is handled ahead of the switch, so it is told whatever the status. The counter is
    // a member because it has to outlast a single render.
    tellRefreshFailure(this, state.refreshNotice, m_toldRefreshFailures);
    switch (state.status) {
    case CommunityListsStatus::initial:
    case CommunityListsStatus::loading:
        // Once the list is replaced by the loading body, m_shown no longer describes the screen.
        // Resetting it here, and on failure, makes the next success build the list again.
        m_shown.reset();
        m_status->showLoading();
        break;
    case CommunityListsStatus::failure:
        m_shown.reset();
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load bulk sellers")));
        break;
    case CommunityListsStatus::success:
        showSellers(state);
        break;
    }
}

void BulkSellersPage::showSellers(const CommunityListsState &state)
{
    // A failure told in passing changes nothing shown.
    CommunityListsState shown = state;
    // The notice is blanked in a copy, so two states that differ only in it compare equal and the
    // list stays. The body's status is checked too, since equal data doesn't prove that the list
    // is on screen.
    shown.refreshNotice = {};
    if (m_status->status() == BodyStatus::content && m_shown == shown)
        return;
    m_shown = shown;
    // The column is wider than the cards by the two side margins set below, which leaves the cards
    // themselves the full kSellersListWidth of 820.
    ScrollColumn list = makeScrollColumn(QMargins(0, 0, 0, shellScrollBottomPadding(ViewInsets::of(this))),
                                         kSellersListWidth + 2 * Spacing::kMd);
    list.scroll->setObjectName(QStringLiteral("bulkSellersList"));
    list.column->setSpacing(Spacing::kSm);
    list.column->addWidget(new BulkSellersHeader(bulkSellersIntro(state.message),
                                                 bulkSellersCount(state.totalSellers, state.items),
                                                 bulkSellersBooks(state.totalBooks, state.items)));
    auto *cards = new QWidget;
    auto *column = new QVBoxLayout(cards);
    column->setContentsMargins(Spacing::kMd, Spacing::kMd, Spacing::kMd, 0);
    column->setSpacing(Spacing::kSm);
    if (state.items.isEmpty())
        column->addWidget(new EmptyView(QStringLiteral("No bulk sellers found")));
    // Each card's handler holds a guarded pointer, which turns null if the page is destroyed, and
    // its own copy of the seller, because the bloc's state may have changed before the click.
    const QPointer<BulkSellersPage> self(this);
    for (const CommunityListItemEntity &seller : state.items) {
        column->addWidget(bulkSellerCard(seller, [self, seller] {
            if (self)
                self->openSeller(seller);
        }));
    }
    list.column->addWidget(cards);
    list.column->addStretch();
    // Sellers loaded again keep the list's scroll.
    m_status->showContentInPlace(list.scroll);
}

void BulkSellersPage::openSeller(const CommunityListItemEntity &seller)
{
    // `userId` is read only when `id` is absent. Zero and negative values open nothing and lead to
    // the snack bar, which names the seller if the row has a title.
    const int id = seller.id ? *seller.id : seller.userId.value_or(0);
    if (id > 0) {
        openPublicUserProfile(this, id);
        return;
    }
    const QString title = seller.title.value_or(QString());
    showSnackBar(this, title.isEmpty() ? QStringLiteral("Seller profile unavailable")
                                       : QStringLiteral("Could not open profile for ") + title);
}

void BulkSellersPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const AppRouter *router = AppRouter::of(this);
    // Whether there is a page to go back to depends on the router at this moment, so the back
    // button is set anew each time the page is shown.
    m_appBar->setShowsBack(router && router->canPop());
}

} // namespace kiru

#include "moc_bulk_sellers_page.cpp"
