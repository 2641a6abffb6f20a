/*
 * Shows three tabs over one MyRentalsBloc, with data going one way: a press, a shortcut or a
 * confirmed dialog adds an event to the holder, and its stateChanged signal leads to render().
 * That method compares the new state with what each tab last showed, then either updates the
 * widgets in place or builds a new view. The m_shown... members are therefore part of the logic
 * and must be written whenever a new view is built. The dialogs run as coroutines, which can
 * outlast the page and check for that before they touch it.
 */
#include "features/rentals/presentation/pages/my_rentals_page.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/app_theme.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/confirm_dialog.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/rentals/presentation/states/my_rentals_bloc.h"
#include "features/rentals/presentation/widgets/my_rental_tile.h"
#include "features/rentals/presentation/widgets/rental_reject_dialog.h"
#include "features/rentals/presentation/widgets/rental_transaction_card.h"
#include "features/rentals/presentation/widgets/screenshot_viewer_dialog.h"

namespace kiru {

namespace {

QString rentalLocation(int rentalBookId)
{
    return QStringLiteral("/rentals/") + QString::number(rentalBookId);
}

// The vertical list of a tab: cards from the top, the shell's clearance
// under the last.
ScrollColumn myRentalsColumn(QWidget *page, const QString &name)
{
    ScrollColumn list =
        makeScrollColumn(QMargins(0, Spacing::kSm, 0, shellScrollBottomPadding(ViewInsets::of(page))), 960);
    list.scroll->setObjectName(name);
    return list;
}

// The toggle keeps a bare pointer to the page's state holder, so the returned actions may be used
// only while that holder lives; the page's m_bloc keeps it alive. Opening and editing are left to
// the caller's functions.
MyRentalTileActions myRentalsTileActions(MyRentalsPage *page, std::function<void(int)> open,
                                         std::function<void(int)> edit)
{
    MyRentalTileActions actions;
    actions.open = std::move(open);
    actions.edit = std::move(edit);
    actions.toggle = [bloc = &page->bloc()](int id, const QString &status) {
        bloc->add(MyRentalsToggleStatusRequested{id, status});
    };
    return actions;
}

} // namespace

MyRentalsPage::MyRentalsPage(int initialTab, QWidget *parent)
    : AccountPageScaffold(QStringLiteral("My rentals"), parent), m_bloc(appServices().get<MyRentalsBloc>()),
      m_tabs(new QTabBar), m_pages(new QStackedWidget)
{
    setObjectName(QStringLiteral("myRentalsPage"));
    appBar()->setTitleStyle(playfairAppBarTitle());
    QPushButton *list =
        appBarCreateAction(QStringLiteral("List"), [this] { openForm(QStringLiteral("/rentals/create")); });
    list->setObjectName(QStringLiteral("myRentalsCreate"));
    appBar()->addAction(list);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The tabs sit on the app bar's navy, as its lower half.
    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("myRentalsTabStrip"));
    strip->setStyleSheet(QStringLiteral("QWidget#myRentalsTabStrip { background: %1; }")
                             .arg(AppTheme::light().appBar.background.name()));
    auto *stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(Spacing::kSm, 0, Spacing::kSm, 0);
    m_tabs->setObjectName(QStringLiteral("myRentalsTabs"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(true);
    // The tabs are added in the order of the Tab enum, whose values serve as index into m_tabs,
    // m_pages and m_bodies alike.
    m_tabs->addTab(QStringLiteral("Listings"));
    m_tabs->addTab(requestsTabLabel(0));
    m_tabs->addTab(QStringLiteral("Renting"));
    stripRow->addWidget(m_tabs);
    stripRow->addStretch();
    column->addWidget(strip);
    column->addWidget(m_pages, 1);

    // A single load fills all three lists, so the retry of any tab sends the same event.
    const auto retry = [this] { m_bloc->add(MyRentalsLoadRequested{}); };
    const char *names[] = {"myRentalsListings", "myRentalsRequests", "myRentalsRenting"};
    for (int tab = 0; tab < 3; ++tab) {
        m_bodies[tab] = new StatusBody(LoadingVariant::list, retry);
        m_bodies[tab]->setObjectName(QString::fromLatin1(names[tab]));
        m_pages->addWidget(m_bodies[tab]);
    }
    // An index out of range is clamped rather than refused: -1 opens Listings and 7 opens Renting.
    const int first = qBound(0, initialTab, 2);
    m_tabs->setCurrentIndex(first);
    // The stack is set by hand because the connection below is made afterwards and carries only
    // later changes of tab.
    m_pages->setCurrentIndex(first);
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    setBody(content);

    // Stands in for pulling a list down.
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    connect(reloadKey, &QShortcut::activated, this, &MyRentalsPage::reload);

    // Connected before the load is asked for, so that no state change it causes is missed.
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &MyRentalsPage::render);
    m_bloc->add(MyRentalsLoadRequested{});
    // Draws the state the holder has right now, without waiting for its first signal.
    render();
}

MyRentalsPage::~MyRentalsPage()
{
    // Closed explicitly: m_bloc is a shared_ptr, so merely dropping it would not end a holder that
    // has another owner.
    m_bloc->close();
}

int MyRentalsPage::initialTabFor(const std::optional<QString> &tab)
{
    // A missing value never equals a string, so an empty optional falls through to Listings, as
    // does any other spelling such as "Requests".
    if (tab == QStringLiteral("requests"))
        return requestsTab;
    if (tab == QStringLiteral("renting"))
        return rentingTab;
    return listingsTab;
}

QString MyRentalsPage::requestsTabLabel(int pending)
{
    // 0 gives "Requests" and 3 gives "Requests (3)"; a negative number is treated like 0.
    return pending < 1 ? QStringLiteral("Requests") : QStringLiteral("Requests (%1)").arg(pending);
}

void MyRentalsPage::reload()
{
    m_bloc->add(MyRentalsRefreshRequested{});
}

void MyRentalsPage::refreshQuietly()
{
    // The same event as reload(), with only the quiet flag set; what that changes is up to the
    // holder.
    m_bloc->add(MyRentalsRefreshRequested{.quiet = true});
}

bool MyRentalsPage::isWide() const
{
    // The top-level window is measured, not the page, so space taken by anything beside the page
    // does not change the layout. A window 899 wide gives rows, one 900 wide gives the grid.
    const QWidget *frame = window();
    return (frame ? frame->width() : width()) >= kGridMinWidth;
}

// Runs on every state change, including those that only move a busy mark, so each step below first
// checks whether its part really changed.
void MyRentalsPage::render()
{
    const MyRentalsState &state = m_bloc->state();
    // A message is shown once while successive states carry the same text. The last message is
    // overwritten even by an empty one, so the same text is shown again after a state without it:
    // "Done", "Done" gives one snack bar, but "Done", none, "Done" gives two.
    if (state.actionMessage && state.actionMessage != m_lastActionMessage)
        showSnackBar(this, *state.actionMessage);
    m_lastActionMessage = state.actionMessage;
    tellRefreshFailure(this, state.refreshNotice, m_toldRefreshFailures);
    const int pending = state.pendingIncomingCount();
    // m_shownPending starts at -1, which differs from a count of 0 too, so the first render writes
    // the label.
    if (pending != m_shownPending) {
        m_shownPending = pending;
        m_tabs->setTabText(requestsTab, requestsTabLabel(pending));
    }

    // One status covers all three lists, so loading and failure fill every tab and return early.
    // Only success goes on to the lists themselves.
    switch (state.status) {
    case MyRentalsStatus::initial:
    case MyRentalsStatus::loading:
        for (StatusBody *body : m_bodies)
            body->showLoading();
        return;
    case MyRentalsStatus::failure:
        for (StatusBody *body : m_bodies)
            body->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load rentals")));
        return;
    case MyRentalsStatus::success:
        break;
    }
    renderListings(state);
    renderTransactions(requestsTab, state.incoming, state);
    renderTransactions(rentingTab, state.renting, state);
}

// Ends in one of three ways: the empty notice, an update of the widgets already on show, or a new
// view. It is called from render() and, when the layout changes, from resizeEvent().
void MyRentalsPage::renderListings(const MyRentalsState &state)
{
    StatusBody *body = m_bodies[listingsTab];
    if (state.listings.isEmpty()) {
        body->showEmpty(QStringLiteral("No rental listings yet"), Glyph::kBook);
        return;
    }
    const bool wide = isWide();
    // All three conditions are needed. m_shownListings keeps its old value while the empty,
    // loading or failure notice is up, so an equal list alone does not mean that its widgets are
    // still on show. A change of width needs the other kind of view even for the same offers.
    if (body->status() == BodyStatus::content && state.listings == m_shownListings && wide == m_shownWide) {
        // Only the busy marks moved: bind the controls again in place.
        if (auto *grid = qobject_cast<CatalogGridView *>(body->view()))
            grid->refresh();
        // Just one of the two updates has work to do: the grid layout leaves m_listingControls
        // empty, and the rows are not a CatalogGridView, so the cast above gives null for them.
        for (MyRentalControls *controls : std::as_const(m_listingControls)) {
            for (const MyRentalEntity &offer : state.listings) {
                // Controls are matched to offers by id, not by position.
                if (offer.rentalBookId == controls->rentalBookId())
                    controls->bind(offer, state.isToggling(offer.rentalBookId));
            }
        }
        return;
    }
    // Offers loaded again in the same layout (a quiet reload) keep their scroll.
    const bool inPlace = wide == m_shownWide;
    // Stored before the view is built, because buildListingsGrid() takes its number of cards from
    // m_shownListings. The layout must be compared with m_shownWide before that is overwritten on
    // the next line, or every rebuild would count as being in the same layout.
    m_shownListings = state.listings;
    m_shownWide = wide;
    // Emptied before building: the old pointers belong to the view about to be replaced, and
    // buildListingsRows() only appends.
    m_listingControls.clear();
    QWidget *offers = wide ? buildListingsGrid() : buildListingsRows(state);
    if (inPlace)
        body->showContentInPlace(offers);
    else
        body->showContent(offers);
}

// Takes no state, unlike the rows: cards are filled by the binder, which asks the holder each time
// it is called.
QWidget *MyRentalsPage::buildListingsGrid()
{
    auto *grid = new CatalogGridView;
    grid->setObjectName(QStringLiteral("myRentalsGrid"));
    grid->setWithActions(true);
    grid->setPadding(shellScrollInsets(ViewInsets::of(this), Spacing::kMd, Spacing::kMd));
    const MyRentalTileActions actions = myRentalsTileActions(
        this, [this](int id) { openOffer(id); },
        [this](int id) { openForm(rentalLocation(id) + QStringLiteral("/edit")); });
    // Reading the live state here, rather than a copy captured at build time, is what lets
    // grid->refresh() pick up new busy marks. The live list can be shorter than the count set
    // below: with 5 cards and 4 offers left, index 4 is skipped instead of read past the end.
    grid->setBinder([this, actions](CatalogBookCard &card, int index) {
        const MyRentalsState &state = m_bloc->state();
        if (index >= state.listings.size())
            return;
        const MyRentalEntity &offer = state.listings.at(index);
        bindMyRentalCard(card, offer, state.isToggling(offer.rentalBookId), actions);
    });
    grid->setCount(int(m_shownListings.size()));
    return grid;
}

QWidget *MyRentalsPage::buildListingsRows(const MyRentalsState &state)
{
    ScrollColumn list = myRentalsColumn(this, QStringLiteral("myRentalsListingsList"));
    const MyRentalTileActions actions = myRentalsTileActions(
        this, [this](int id) { openOffer(id); },
        [this](int id) { openForm(rentalLocation(id) + QStringLiteral("/edit")); });
    for (const MyRentalEntity &offer : state.listings) {
        // myRentalRow() hands back the row's controls through this pointer; they are kept so that
        // renderListings() can bind them again without rebuilding the row.
        MyRentalControls *controls = nullptr;
        list.column->addWidget(myRentalRow(offer, state.isToggling(offer.rentalBookId), actions, &controls));
        m_listingControls.append(controls);
    }
    list.column->addStretch();
    return list.scroll;
}

// Serves both Requests and Renting, with `tab` choosing the texts, the remembered items and the
// cards. `items` must be the list of `state` that belongs to that tab.
void MyRentalsPage::renderTransactions(Tab tab, const QList<RentalTransactionEntity> &items,
                                       const MyRentalsState &state)
{
    StatusBody *body = m_bodies[tab];
    if (items.isEmpty()) {
        body->showEmpty(tab == requestsTab ? QStringLiteral("No incoming rental requests")
                                           : QStringLiteral("You have not requested any rentals yet"),
                        tab == requestsTab ? Glyph::kInbox : Glyph::kBook);
        return;
    }
    // Whether a transaction is being acted on is held by the state, outside the items, so an
    // unchanged list can still need new marks. As with the listings, the content check keeps out
    // cards whose view has been replaced by a notice.
    if (body->status() == BodyStatus::content && items == m_shownTransactions[tab]) {
        for (RentalTransactionCard *card : std::as_const(m_cards[tab]))
            card->setActing(state.isActing(card->transactionId()));
        return;
    }
    m_shownTransactions[tab] = items;
    // There is a single layout here whatever the width, so new items always take the place of the
    // old ones without the distinction made for the listings.
    body->showContentInPlace(buildTransactions(tab, items, state));
}

QWidget *MyRentalsPage::buildTransactions(Tab tab, const QList<RentalTransactionEntity> &items,
                                          const MyRentalsState &state)
{
    const bool owner = tab == requestsTab;
    ScrollColumn list =
        myRentalsColumn(this, owner ? QStringLiteral("myRentalsRequestsList") : QStringLiteral("myRentalsRentingList"));
    // For Renting only `open` is set, which leaves that tab without a way to approve, reject,
    // return or view a screenshot.
    RentalTransactionActions actions;
    actions.open = [this](int id) { openOffer(id); };
    if (owner) {
        // The returned task is dropped on purpose: a QCoro task starts at once and runs on after
        // its Task object is gone.
        actions.approve = [this](const RentalTransactionEntity &t) { confirmApprove(t); };
        actions.reject = [this](const RentalTransactionEntity &t) { confirmReject(t); };
        actions.markReturned = [this](const RentalTransactionEntity &t) { confirmReturn(t); };
        actions.showScreenshot = [this](const QString &url) { showRentalScreenshot(this, url); };
    }
    // The old cards go with the view that this list will replace, so their pointers must be
    // dropped before the next busy update walks m_cards.
    m_cards[tab].clear();
    for (const RentalTransactionEntity &transaction : items) {
        auto *card = new RentalTransactionCard(transaction, owner, state.isActing(transaction.transactionId), actions);
        m_cards[tab].append(card);
        list.column->addWidget(card);
    }
    list.column->addStretch();
    return list.scroll;
}

void MyRentalsPage::resizeEvent(QResizeEvent *event)
{
    AccountPageScaffold::resizeEvent(event);
    const MyRentalsState &state = m_bloc->state();
    // Rebuilds only when the window crosses kGridMinWidth: going from 1200 to 950 does nothing,
    // going from 950 to 880 turns the grid into rows. Before success there is no list to lay out,
    // and an empty one looks the same at any width.
    if (state.status == MyRentalsStatus::success && !state.listings.isEmpty() && isWide() != m_shownWide)
        renderListings(state);
}

void MyRentalsPage::openOffer(int rentalBookId)
{
    appPush(this, rentalLocation(rentalBookId));
}

void MyRentalsPage::openForm(const QString &location)
{
    // A saved offer changes what the hub lists: the page stack has the hub
    // load again quietly when it is shown again.
    appPush(this, location);
}

// The transaction is taken by value because the coroutine outlasts the call that started it; a
// reference to the card's data could dangle once a reload replaced the card during the dialog.
QCoro::Task<> MyRentalsPage::confirmApprove(RentalTransactionEntity transaction)
{
    // The page can be destroyed while the dialog is open. After the co_await, `this` must not be
    // used until `self` has been found non-null.
    QPointer<MyRentalsPage> self(this);
    ConfirmDialogOptions options;
    options.objectName = QStringLiteral("rentalApproveDialog");
    options.title = QStringLiteral("Approve request?");
    options.message =
        QStringLiteral("This starts the rental. The security deposit stays held until the book is returned.");
    options.cancelLabel = QStringLiteral("Cancel");
    options.cancelObjectName = QStringLiteral("cancelButton");
    options.confirmLabel = QStringLiteral("Approve");
    const bool confirmed = co_await askToConfirm(this, options);
    if (self && confirmed)
        self->m_bloc->add(MyRentalsApproveRequested{transaction.transactionId});
}

QCoro::Task<> MyRentalsPage::confirmReject(RentalTransactionEntity transaction)
{
    QPointer<MyRentalsPage> self(this);
    const std::optional<QString> reason = co_await askToRejectRental(this);
    // An empty optional sends nothing. The test is for presence, not for text, so a reason that is
    // present but blank would still be sent.
    if (self && reason)
        self->m_bloc->add(MyRentalsRejectRequested{transaction.transactionId, *reason});
}

// Follows the same pattern as confirmApprove(). The rental cost is not worked out here: the event
// carries the transaction id and nothing else.
QCoro::Task<> MyRentalsPage::confirmReturn(RentalTransactionEntity transaction)
{
    QPointer<MyRentalsPage> self(this);
    ConfirmDialogOptions options;
    options.objectName = QStringLiteral("rentalReturnDialog");
    options.title = QStringLiteral("Mark book returned?");
    options.message = QStringLiteral("Rental cost is calculated from the days used. The remainder of the deposit is "
                                     "refunded to the renter's wallet.");
    options.cancelLabel = QStringLiteral("Cancel");
    options.cancelObjectName = QStringLiteral("cancelButton");
    options.confirmLabel = QStringLiteral("Mark returned");
    const bool confirmed = co_await askToConfirm(this, options);
    if (self && confirmed)
        self->m_bloc->add(MyRentalsReturnRequested{transaction.transactionId});
}

} // namespace kiru

#include "moc_my_rentals_page.cpp"
