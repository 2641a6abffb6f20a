/*
 * Shows the lottery bloc's state as two tabs and turns the user's clicks into events for that
 * bloc. A state change or a filter change runs render(), which puts up the loading, failure or
 * content body and, on success, first makes sure the stack of tab pages exists and then hands each
 * tab its data. A tab is built again only when the stack is new or its data differs from what it
 * last showed; the new scroll area then takes the old one's index in the stack. Clicks come back
 * through buy() and openDraw(), and a booking's answer arrives as one more state change.
 */
#include "features/lottery/presentation/pages/lottery_page.h"

#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/navigation/navigation_helpers.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/feedback/error_view.h"
#include "core/widgets/feedback/list_place.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/filters/filter_search_bar.h"
#include "core/widgets/filters/filterable_list_scaffold.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "core/widgets/forms/feature_card.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/community/presentation/frames/programme_page_frame.h"
#include "features/lottery/presentation/pages/lottery_detail_page.h"
#include "features/lottery/presentation/states/lottery_bloc.h"
#include "features/lottery/presentation/widgets/batched_column.h"
#include "features/lottery/presentation/widgets/lottery_tiles.h"

namespace kiru {

namespace {

constexpr int kLotteryListWidth = 820;
constexpr int kEmptyGap = 48;
constexpr int kSignInGap = 80;

FilterableListOptions lotteryListOptions(QWidget *tabStrip)
{
    FilterableListOptions options;
    options.title = QStringLiteral("Free book giveaways");
    options.titleStyle = playfairAppBarTitle();
    options.searchHint = QStringLiteral("Search draws...");
    options.sheetTitle = QStringLiteral("Filter draws");
    options.fields.status = true;
    // These are the words passesStatus() compares with. A word added here without a branch there
    // would let every draw through.
    options.fields.statusOptions = {QStringLiteral("active"), QStringLiteral("upcoming"), QStringLiteral("drawn")};
    options.fields.ticket = true;
    options.underAppBar = tabStrip;
    return options;
}

// No criterion, or a word without a branch below, keeps the draw. The wanted word is lowered
// first, so its case does not matter.
bool passesStatus(const LotteryDrawEntity &draw, const std::optional<QString> &criterion)
{
    const QString wanted = criterion.value_or(QString()).toLower();
    if (wanted == QLatin1String("active"))
        return draw.isOpen();
    if (wanted == QLatin1String("upcoming"))
        return draw.isUpcoming();
    if (wanted == QLatin1String("drawn"))
        return draw.isDrawn();
    return true;
}

// The query matches when it is part of any one of the four texts, whatever the case. A missing
// author or winner counts as an empty text, which no query that gets this far can match. The
// caller trims the query, so one made of spaces alone keeps every draw.
bool passesQuery(const LotteryDrawEntity &draw, const QString &query)
{
    if (query.isEmpty())
        return true;
    for (const QString &text :
         {draw.drawName, draw.prizeTitle, draw.authorName.value_or(QString()), draw.winnerName.value_or(QString())}) {
        if (text.contains(query, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// A scrolling column for one tab (the cards carry their own side margins).
ScrollColumn tabColumn(QWidget *page, const QString &objectName)
{
    ScrollColumn list = makeScrollColumn(QMargins(0, Spacing::kSm, 0, shellScrollBottomPadding(ViewInsets::of(page))),
                                         kLotteryListWidth);
    list.scroll->setObjectName(objectName);
    return list;
}

} // namespace

int lotteryDrawPriority(const LotteryDrawEntity &draw)
{
    if (draw.isOpen())
        return 0;
    return draw.isUpcoming() ? 1 : 2;
}

// Works in three passes: keep the keys and index of each draw that passes, sort those small
// records, then copy the draws out in that order. The sort so moves keys about and not whole
// draws.
QList<LotteryDrawEntity> visibleLotteryDraws(const QList<LotteryDrawEntity> &draws, const ListFilter &filter)
{
    const QString query = filter.query.trimmed();
    // The sort keys are read once per draw, not at every comparison.
    struct Kept {
        int priority;
        QString createdAt;
        qsizetype index;
    };
    std::vector<Kept> kept;
    kept.reserve(std::size_t(draws.size()));
    for (qsizetype i = 0; i < draws.size(); ++i) {
        const LotteryDrawEntity &draw = draws.at(i);
        // The criteria add up: a draw must pass all three. With the ticket flag off, draws with
        // and without a ticket both pass.
        if (passesQuery(draw, query) && passesStatus(draw, filter.status) && (!filter.hasTicket || draw.userTicketId))
            kept.push_back({lotteryDrawPriority(draw), draw.createdAt.value_or(QString()), i});
    }
    // The lower priority comes first, then the greater `createdAt`, compared as text. Keys (1,
    // "c"), (0, "a"), (0, "b") come out as (0, "b"), (0, "a"), (1, "c"). A missing date is an
    // empty text, less than any other, so it ends its group; draws with equal keys keep the feed's
    // order, which is why the sort is stable.
    std::stable_sort(kept.begin(), kept.end(), [](const Kept &a, const Kept &b) {
        if (a.priority != b.priority)
            return a.priority < b.priority;
        return a.createdAt > b.createdAt;
    });
    QList<LotteryDrawEntity> visible;
    visible.reserve(qsizetype(kept.size()));
    for (const Kept &entry : kept)
        visible.append(draws.at(entry.index));
    return visible;
}

BatchedColumn *lotteryDrawColumn(const ScrollColumn &list, int count, std::function<QWidget *(int)> tile)
{
    // A draw tile is the card itself: the column keeps the gaps a feature
    // card keeps around it.
    if (count > 0) {
        list.column->setContentsMargins(kFeatureCardSideGap, kFeatureCardVerticalGap, kFeatureCardSideGap,
                                        kFeatureCardVerticalGap);
        // Twice the gap, since the space below one card and the space above the next would add up.
        // With no tiles the column is left as it came, for the empty view.
        list.column->setSpacing(2 * kFeatureCardVerticalGap);
    }
    // The column object is a child of the scroll area and is deleted with it, so the caller need
    // not own it.
    return new BatchedColumn(list, count, std::move(tile), kLotteryDrawBatch);
}

// The fields are set in the order the header declares them, and that order counts: the scaffold's
// options take a strip built around `m_tabs`, so the tab bar must exist first.
LotteryPage::LotteryPage(QWidget *parent)
    : QWidget(parent), m_bloc(appServices().get<LotteryBloc>()),
      m_tabs(programmeTabBar({QStringLiteral("Draws"), QStringLiteral("My tickets")}, QStringLiteral("lotteryTabs"),
                             QStringLiteral("Lottery"))),
      m_scaffold(
          new FilterableListScaffold(lotteryListOptions(programmeTabStrip(m_tabs, QStringLiteral("lotteryTabStrip"))))),
      m_status(new StatusBody(LoadingVariant::lottery, [this] { m_bloc->add(LotteryLoadRequested{}); }))
{
    setObjectName(QStringLiteral("lotteryPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_scaffold);
    m_scaffold->setBody(m_status);
    connect(m_scaffold, &FilterableListScaffold::filterChanged, this, &LotteryPage::render);
    // There is no stack before the first success. A tab chosen until then is not lost: showTabs()
    // reads the index from the tab bar.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (m_pages)
            m_pages->setCurrentIndex(index);
    });
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    reloadKey->setContext(Qt::WindowShortcut);
    connect(reloadKey, &QShortcut::activated, this, &LotteryPage::reload);
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &LotteryPage::render);
    // The signal is connected before the load is asked for, so no change the load makes is missed.
    // The render() after it shows the state as it stands by then.
    m_bloc->add(LotteryLoadRequested{});
    render();
}

LotteryPage::~LotteryPage()
{
    // Closed by hand: the bloc is held by a shared pointer, so the end of the page need not be the
    // end of the bloc.
    m_bloc->close();
}

// The shortcut's scope is the whole window, while a reload is asked for only when this page is
// visible.
void LotteryPage::reload()
{
    if (isVisible())
        m_bloc->add(LotteryRefreshRequested{});
}

// May run many times for one state: the tabs skip data they already show, and the action message
// is compared with the one of the last run.
void LotteryPage::render()
{
    const LotteryState &state = m_bloc->state();
    const bool success = state.status == LotteryStatus::success;
    if (FilterSearchBar *bar = m_scaffold->searchBar())
        bar->setVisible(success);
    switch (state.status) {
    case LotteryStatus::initial:
    case LotteryStatus::loading:
        m_status->showLoading();
        break;
    case LotteryStatus::failure:
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load lottery")));
        break;
    case LotteryStatus::success:
        // Must come before the two calls below, which use `m_pages` unchecked and expect a page at
        // index 0 and at index 1.
        showTabs();
        showDraws(visibleLotteryDraws(state.draws, m_scaffold->filter()));
        showTickets(state.tickets);
        break;
    }
    // The tiles are not built again when only the busy flag changes, so the flag is put on their
    // buttons here. Buttons of deleted tiles have become null; tiles made later take the flag in
    // drawTile().
    for (const QPointer<QPushButton> &button : std::as_const(m_bookButtons)) {
        if (button)
            button->setEnabled(!state.isActionLoading);
    }
    if (state.actionMessage && state.actionMessage != m_shownActionMessage)
        showSnackBar(this, *state.actionMessage);
    // Kept even when there is no message, so the same text can be told again after it was cleared:
    // "Booked", none, "Booked" gives two snack bars, while two runs in a row with "Booked" give
    // one.
    m_shownActionMessage = state.actionMessage;
    tellRefreshFailure(this, state.refreshNotice, m_toldRefreshFailures);
}

// Content already on show keeps its stack. Otherwise a new stack gets two blank pages, which only
// hold the places that showDraws() and showTickets() fill.
void LotteryPage::showTabs()
{
    if (m_status->status() == BodyStatus::content && m_pages)
        return;
    auto *pages = new QStackedWidget;
    pages->setObjectName(QStringLiteral("lotteryTabPages"));
    pages->addWidget(new QWidget);
    pages->addWidget(new QWidget);
    pages->setCurrentIndex(m_tabs->currentIndex());
    m_pages = pages;
    // Forgotten so that both tabs fill the new stack, even with data equal to what the old stack
    // showed.
    m_shownDraws.reset();
    m_shownTickets.reset();
    m_status->showContent(pages);
}

void LotteryPage::showDraws(const QList<LotteryDrawEntity> &visible)
{
    const bool emptyFeed = m_bloc->state().draws.isEmpty();
    // An empty list alone does not tell which text to show: a feed without draws and filters that
    // let none through both give an empty `visible`, so the flag is compared as well.
    if (m_shownDraws == visible && m_shownEmptyFeed == emptyFeed)
        return;
    m_shownDraws = visible;
    m_shownEmptyFeed = emptyFeed;
    // Emptied before the new column is made, because its first batch is built at once and
    // drawTile() adds those buttons to this list.
    m_bookButtons.clear();
    ScrollColumn list = tabColumn(this, QStringLiteral("lotteryDrawsList"));
    if (visible.isEmpty()) {
        list.column->addSpacing(kEmptyGap);
        list.column->addWidget(new EmptyView(emptyFeed ? QStringLiteral("No draws right now")
                                                       : QStringLiteral("No draws match your filters")));
    }
    // Tiles are made as the list scrolls: a keystroke over a long list only
    // filters, sorts and builds the first batch.
    const QPointer<LotteryPage> self(this);
    // The function keeps its own copy of `visible`, so the indices of later batches still mean the
    // same draws. The column needs a widget for each index, hence the blank one when the page is
    // gone.
    BatchedColumn *tiles = lotteryDrawColumn(list, int(visible.size()), [self, visible](int index) -> QWidget * {
        if (!self)
            return new QWidget;
        return self->drawTile(visible.at(index));
    });
    // Draws read again under the same criteria (after a booking) keep the
    // user's place: as many tiles as were made, the scroll, the focused
    // draw. New criteria start at the top.
    const bool inPlace = m_drawTiles && m_drawsFilter == m_scaffold->filter();
    // Adds batches until as many tiles stand as before, or until a call adds nothing. With 30
    // tiles made before and 23 draws now, the count goes 10, 20, 23, and the next call leaves it
    // at 23, which ends the loop.
    for (int made = -1; inPlace && tiles->built() < m_drawTiles->built() && made != tiles->built();) {
        made = tiles->built();
        tiles->addMore();
    }
    m_drawTiles = tiles;
    m_drawsFilter = m_scaffold->filter();
    QWidget *old = m_pages->widget(0);
    const ListPlace place = inPlace ? ListPlace::take(old, m_pages) : ListPlace();
    // The new page goes in at 0 and pushes the old one to 1 and the tickets to 2; taking the old
    // one out brings the tickets back to 1. Removing does not delete, so the old page is deleted
    // once control is back in the event loop.
    m_pages->insertWidget(0, list.scroll);
    m_pages->removeWidget(old);
    old->deleteLater();
    // Inserting and removing pages can move the stack's current index, so it is set again from the
    // tab bar.
    m_pages->setCurrentIndex(m_tabs->currentIndex());
    place.restoreIn(list.scroll);
}

// Both callbacks hold the page weakly and their own copy of what they need. `book` stays null when
// the tile offers no booking.
QWidget *LotteryPage::drawTile(const LotteryDrawEntity &draw)
{
    const QPointer<LotteryPage> self(this);
    const int drawId = draw.drawId;
    QPushButton *book = nullptr;
    QWidget *tile = lotteryDrawTile(
        draw, m_bloc->state().isActionLoading,
        [self, draw] {
            if (self)
                self->openDraw(draw);
        },
        [self, drawId] {
            if (self)
                self->buy(drawId);
        },
        &book);
    // Marked by the draw's id, since its index can change when the feed is read again.
    markListItem(tile, QString::number(drawId));
    if (book)
        m_bookButtons.append(book);
    return tile;
}

// The first case that holds decides: sign-in, then the error, then no tickets, then the tiles.
// Unlike the draws, the ticket tiles are all built at once.
void LotteryPage::showTickets(const LotteryTicketsResult &tickets)
{
    if (m_shownTickets == tickets)
        return;
    m_shownTickets = tickets;
    ScrollColumn list = tabColumn(this, QStringLiteral("lotteryTicketsList"));
    if (tickets.needsLogin) {
        list.column->addSpacing(kSignInGap);
        list.column->addWidget(new EmptyView(QStringLiteral("Sign in to see your lottery tickets"), Glyph::kLock));
        list.column->addSpacing(Spacing::kLg);
        auto *signIn = new QPushButton(QStringLiteral("Sign in"));
        signIn->setObjectName(QStringLiteral("lotterySignIn"));
        signIn->setProperty("kiruVariant", QStringLiteral("primary"));
        signIn->setCursor(Qt::PointingHandCursor);
        connect(signIn, &QPushButton::clicked, this, [this] { openAuthedRoute(this, QStringLiteral("/lottery")); });
        list.column->addWidget(signIn, 0, Qt::AlignHCenter);
    } else if (tickets.error) {
        // This error concerns the tickets alone: the state is a success and the draws stay in
        // their tab. Trying again loads the whole feed, draws included.
        auto *error = new ErrorView(*tickets.error, [this] { m_bloc->add(LotteryLoadRequested{}); });
        error->setObjectName(QStringLiteral("lotteryTicketsError"));
        list.column->addWidget(error);
    } else if (tickets.tickets.isEmpty()) {
        list.column->addSpacing(kEmptyGap);
        list.column->addWidget(new EmptyView(QStringLiteral("No tickets yet"), Glyph::kTicket));
    } else {
        for (const LotteryTicketEntity &ticket : tickets.tickets)
            list.column->addWidget(lotteryTicketTile(ticket));
    }
    list.column->addStretch();
    QWidget *old = m_pages->widget(1);
    // The same swap as for the draws, one place on: the old page moves to 2 and is taken out
    // there, and the draws stay at 0.
    m_pages->insertWidget(1, list.scroll);
    m_pages->removeWidget(old);
    old->deleteLater();
    m_pages->setCurrentIndex(m_tabs->currentIndex());
}

// Reached from a tile and from the detail page. Sign-in is checked at the click, as it may have
// changed since the tile was made.
void LotteryPage::buy(int drawId)
{
    if (!isSignedIn()) {
        openAuthedRoute(this, QStringLiteral("/lottery"));
        return;
    }
    m_bloc->add(LotteryBuyTicketRequested{drawId});
}

void LotteryPage::openDraw(const LotteryDrawEntity &draw)
{
    const QPointer<LotteryPage> self(this);
    const int drawId = draw.drawId;
    // The detail page can call back after this page is gone, so it too gets a weak pointer. The
    // busy flag is read now and not updated later.
    appPushPage(this, new LotteryDetailPage(draw, m_bloc->state().isActionLoading, [self, drawId] {
                    if (self)
                        self->buy(drawId);
                }));
}

void LotteryPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const AppRouter *router = AppRouter::of(this);
    // Asked at every show, as the router may have gained or lost pages to go back to since the
    // last one.
    m_scaffold->appBar()->setShowsBack(router && router->canPop());
}

} // namespace kiru

#include "moc_lottery_page.cpp"
