/*
 * Draws the auctions list from the bloc's state and turns user actions into bloc events. A state
 * change and a filter change both lead to render(), which picks the loading, failure, empty or
 * list body and filters the loaded items on the page, without a new request. A tile's button
 * starts bid(), which waits for the dialog and then sends the amount to the bloc; the outcome
 * comes back as a state change. m_shown remembers what the list was built from, so an unchanged
 * result keeps its widgets.
 */
#include "features/auctions/presentation/pages/auctions_page.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/widgets/feedback/list_place.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/filters/filterable_list_scaffold.h"
#include "core/widgets/filters/list_sort.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/auctions/presentation/states/auctions_bloc.h"
#include "features/auctions/presentation/widgets/auction_tile.h"
#include "features/auctions/presentation/widgets/bid_dialog.h"

namespace kiru {

namespace {

constexpr int kAuctionsListWidth = 820;

// The filters switched on here read the facts that visibleAuctions fills in: price, status, end
// date and the user's own bid. A filter added here needs its fact there too.
FilterableListOptions auctionsListOptions()
{
    FilterableListOptions options;
    options.title = QStringLiteral("Book auctions");
    options.titleStyle = playfairAppBarTitle();
    options.searchHint = QStringLiteral("Search auctions...");
    options.fields.price = true;
    options.fields.priceLabel = QStringLiteral("Bid range (ETB)");
    options.fields.status = true;
    options.fields.statusOptions = {QStringLiteral("active"), QStringLiteral("closed"), QStringLiteral("pending")};
    options.fields.endsWithin = true;
    options.fields.myBid = true;
    options.fields.sort = true;
    options.fields.priceSort = true;
    return options;
}

} // namespace

// Filters first and sorts what is left. One `now` serves the whole pass, so two auctions are not
// judged against different moments; passing it in also makes the result repeatable.
QList<AuctionEntity> visibleAuctions(const QList<AuctionEntity> &items, const ListFilter &filter, const QDateTime &now)
{
    QList<AuctionEntity> kept;
    for (const AuctionEntity &auction : items) {
        ListItemFacts facts;
        // With a highest bid of 0 and a starting price of 250 the price is 250; with neither, it
        // stays unset rather than becoming 0.
        facts.price = auction.highestBid > 0 ? std::optional<double>(auction.highestBid) : auction.startingPrice;
        facts.status = auction.status;
        facts.hasBid = auction.userHighestBid.has_value();
        facts.endDate = auction.endDate;
        const QStringList texts{auction.title, auction.authorName.value_or(QString())};
        if (listFilterMatches(filter, texts, facts, now))
            kept.append(auction);
    }
    ListSortAccessors<AuctionEntity> read;
    read.titleOf = [](const AuctionEntity &auction) { return std::optional<QString>(auction.title); };
    read.priceOf = [](const AuctionEntity &auction) { return std::optional<double>(auction.highestBid); };
    return applyListSort(kept, filter.sort, read);
}

// The bloc comes first in the initializer list because the status body's retry callback uses it.
// The scaffold is created without a parent and gets one when it is added to the column.
AuctionsPage::AuctionsPage(QWidget *parent)
    : QWidget(parent), m_bloc(appServices().get<AuctionsBloc>()),
      m_scaffold(new FilterableListScaffold(auctionsListOptions())),
      m_status(new StatusBody(LoadingVariant::cards, [this] { m_bloc->add(AuctionsLoadRequested{}); }))
{
    setObjectName(QStringLiteral("auctionsPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_scaffold);
    m_scaffold->setBody(m_status);
    connect(m_scaffold, &FilterableListScaffold::filterChanged, this, &AuctionsPage::render);
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    // The window-wide context lets the refresh key work wherever the focus is in the window, so
    // the slot checks that this page is the one on show.
    reloadKey->setContext(Qt::WindowShortcut);
    connect(reloadKey, &QShortcut::activated, this, [this] {
        if (isVisible())
            m_bloc->add(AuctionsRefreshRequested{});
    });
    // Connected before the first event is added, so that no change of state is missed. The
    // render() below draws the current state whether or not adding the event has already signalled
    // one.
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &AuctionsPage::render);
    m_bloc->add(AuctionsLoadRequested{});
    render();
}

AuctionsPage::~AuctionsPage()
{
    // Closes the bloc explicitly, as dropping this shared pointer would not end it while something
    // else still held one.
    m_bloc->close();
}

// Safe to call repeatedly: it derives the body from the current state and filter. The branches
// without a list clear m_shown, so it does not describe tiles that are no longer there.
void AuctionsPage::render()
{
    const AuctionsState &state = m_bloc->state();
    switch (state.status) {
    case AuctionsStatus::initial:
    case AuctionsStatus::loading:
        m_shown.clear();
        m_status->showLoading();
        break;
    case AuctionsStatus::failure:
        m_shown.clear();
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load auctions")));
        break;
    case AuctionsStatus::success: {
        const QList<AuctionEntity> visible = visibleAuctions(state.items, m_scaffold->filter());
        if (visible.isEmpty()) {
            m_shown.clear();
            // Tells an empty reply from a filter that hides everything: with 5 auctions loaded and
            // none matching, the filter text is shown.
            m_status->showEmpty(state.items.isEmpty() ? QStringLiteral("No auctions open")
                                                      : QStringLiteral("No auctions match your filters"),
                                Glyph::kGavel);
        } else {
            showAuctions(visible);
        }
        break;
    }
    }
    // Runs after the switch so that buttons just built by showAuctions() are also disabled while a
    // bid is under way. The guarded pointers turn null when a replaced list deletes its buttons.
    for (const QPointer<QPushButton> &button : std::as_const(m_bidButtons)) {
        if (button)
            button->setEnabled(!state.isActionLoading);
    }
    // render() also runs on filter changes, so a message is told when it differs from the last one
    // seen. Storing the cleared value as well lets a later bid with the same text be told again.
    if (state.actionMessage && state.actionMessage != m_shownActionMessage)
        showSnackBar(this, *state.actionMessage);
    m_shownActionMessage = state.actionMessage;
    tellRefreshFailure(this, state.refreshNotice, m_toldRefreshFailures);
}

void AuctionsPage::showAuctions(const QList<AuctionEntity> &visible)
{
    // Both checks are needed: equal auctions may be skipped just when the list is really the body
    // on show. The early return keeps the tiles and the existing button pointers.
    if (m_status->status() == BodyStatus::content && m_shown == visible)
        return;
    m_shown = visible;
    m_bidButtons.clear();
    ScrollColumn list = makeScrollColumn(QMargins(0, Spacing::kSm, 0, shellScrollBottomPadding(ViewInsets::of(this))),
                                         kAuctionsListWidth);
    list.scroll->setObjectName(QStringLiteral("auctionsList"));
    for (const AuctionEntity &auction : visible) {
        QPushButton *bidButton = nullptr;
        // The callback holds its own copy of the auction, so it does not depend on `visible`,
        // which is gone once render() returns.
        QWidget *tile = auctionTile(
            auction, [this, auction] { bid(auction); }, &bidButton);
        markListItem(tile, QString::number(auction.tenderId));
        list.column->addWidget(tile);
        m_bidButtons.append(bidButton);
    }
    list.column->addStretch(1);
    // Auctions read again after a bid keep the list's scroll.
    m_status->showContentInPlace(list.scroll);
}

// Takes the auction by value because the coroutine outlives the click: a reload may delete the
// tile and its callback while the dialog is open, and the copy in the coroutine stays valid.
QCoro::Task<> AuctionsPage::bid(AuctionEntity auction)
{
    const QPointer<AuctionsPage> self(this);
    const std::optional<double> amount = co_await askForBid(this, auction.highestBid);
    // `self` is tested first, since the page may have been destroyed during the wait and
    // isVisible() would then touch a dead object. A page hidden meanwhile sends no bid.
    if (!self || !amount || !isVisible())
        co_return;
    m_bloc->add(AuctionsPlaceBidRequested{PlaceBidParams{auction.tenderId, *amount}});
}

void AuctionsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Asked again on each show, because whether there is a page to go back to depends on the
    // router's stack at that time. Without a router there is no back button.
    const AppRouter *router = AppRouter::of(this);
    m_scaffold->appBar()->setShowsBack(router && router->canPop());
}

} // namespace kiru

#include "moc_auctions_page.cpp"
