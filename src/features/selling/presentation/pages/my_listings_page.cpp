/*
 * Shows a seller's own listings with search, status filter and sort, and lets available ones be
 * marked sold. Data comes from the bloc's state, while the filter lives in the scaffold; a change
 * in either runs render(), which combines the two into the visible list. Filtering is therefore
 * local and sends no request. showItems() then draws a grid or rows and remembers what it drew, so
 * repeated states cost nothing and a resize can rebuild from memory.
 */
#include "features/selling/presentation/pages/my_listings_page.h"

#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/utils/json_parse.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/feedback/list_place.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/filters/filterable_list_scaffold.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "core/widgets/forms/elided_label.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/books/presentation/cards/book_detail_addresses.h"
#include "features/selling/presentation/states/my_listings_bloc.h"
#include "features/selling/presentation/widgets/seller_row_tile.h"

namespace kiru {

namespace {

// Sets up the scaffold's title, search, filter and create button. The two status values are the
// only ones offered for filtering, and onSell is moved in as the create action.
FilterableListOptions myListingsOptions(std::function<void()> onSell)
{
    FilterableListOptions options;
    options.title = QStringLiteral("My listings");
    options.titleStyle = playfairAppBarTitle();
    options.searchHint = QStringLiteral("Search my listings...");
    options.fields.status = true;
    options.fields.statusOptions = {QStringLiteral("available"), QStringLiteral("sold")};
    options.fields.sort = true;
    options.createLabel = QStringLiteral("Sell");
    options.createIcon = Glyph::kPlus;
    options.onCreate = std::move(onSell);
    return options;
}

} // namespace

// The scaffold and the status body are made without a parent and find their place through the
// layout and setBody(). The body's callback posts a full load request, whereas F5 goes through
// reload() and posts a refresh.
MyListingsPage::MyListingsPage(QWidget *parent)
    : QWidget(parent), m_bloc(appServices().get<MyListingsBloc>()),
      m_scaffold(
          new FilterableListScaffold(myListingsOptions([this] { appPush(this, QStringLiteral("/books/sell")); }))),
      m_status(new StatusBody(LoadingVariant::list, [this] { m_bloc->add(MyListingsLoadRequested{}); }))
{
    setObjectName(QStringLiteral("myListingsPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_scaffold);
    m_scaffold->setBody(m_status);
    // A filter change goes straight to render(), which applies it to the listings already held.
    connect(m_scaffold, &FilterableListScaffold::filterChanged, this, &MyListingsPage::render);
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    connect(reloadKey, &QShortcut::activated, this, &MyListingsPage::reload);
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &MyListingsPage::render);
    // Posted after the connections are in place, so the resulting state change is seen; render()
    // then draws the state as it stands.
    m_bloc->add(MyListingsLoadRequested{});
    render();
}

MyListingsPage::~MyListingsPage()
{
    m_bloc->close();
}

// Gives null for the row layout, where the cast fails, as well as for the loading, failure and
// empty views.
CatalogGridView *MyListingsPage::grid() const
{
    return m_status->status() == BodyStatus::content ? qobject_cast<CatalogGridView *>(m_status->view()) : nullptr;
}

// Builds a temporary SellerListingsVisible for a single answer. render() keeps one in m_listings
// instead, so it isn't rebuilt for each keystroke.
QList<SellerListingEntity> MyListingsPage::visibleListings(const QList<SellerListingEntity> &items,
                                                           const ListFilter &filter)
{
    return SellerListingsVisible(items).visible(filter);
}

void MyListingsPage::reload()
{
    m_bloc->add(MyListingsRefreshRequested{});
}

void MyListingsPage::refreshQuietly()
{
    m_bloc->add(MyListingsRefreshRequested{.quiet = true});
}

// Serves two triggers, bloc states and filter changes, so it has to work out for itself which of
// them altered the list.
void MyListingsPage::render()
{
    const MyListingsState &state = m_bloc->state();
    if (state.actionMessage && state.actionMessage != m_shownActionMessage)
        showSnackBar(this, *state.actionMessage);
    // Stored even when empty. A message that stays in the state through several renders is shown
    // once, but after a state without one the same text can appear again.
    m_shownActionMessage = state.actionMessage;
    tellRefreshFailure(this, state.refreshNotice, m_toldRefreshFailures);
    switch (state.status) {
    case MyListingsStatus::Initial:
    case MyListingsStatus::Loading:
        m_status->showLoading();
        return;
    case MyListingsStatus::Failure:
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load listings")));
        return;
    case MyListingsStatus::Success:
        break;
    }
    // A keystroke searches the listings read at their load.
    if (m_listings.items() != state.items)
        m_listings = SellerListingsVisible(state.items);
    const QList<SellerListingEntity> visible = m_listings.visible(m_scaffold->filter());
    // Two cases end here and get different texts. With no listings at all the seller is invited to
    // add one; with five listings, none of them sold, and the filter on "sold", the text says that
    // nothing matches.
    if (visible.isEmpty()) {
        m_status->showEmpty(state.items.isEmpty() ? QStringLiteral("No listings yet — tap + to sell a book")
                                                  : QStringLiteral("No listings match your filters"),
                            Glyph::kBook);
        return;
    }
    // Tells a change of data from a change of filter. Typing in the search box leaves state.items
    // equal to m_loadedItems, so reloaded is false; a listing that turns sold makes them differ,
    // so it is true. m_loadedItems must be updated after the comparison, or the two would always
    // match.
    const bool reloaded = !(state.items == m_loadedItems);
    m_loadedItems = state.items;
    showItems(visible, reloaded);
}

// Does nothing when the same listings are already on show in the same layout. Otherwise it builds
// new widgets and chooses whether the scroll position survives.
void MyListingsPage::showItems(const QList<SellerListingEntity> &visible, bool reloaded)
{
    const bool wide = sellerListIsWide(this);
    if (m_status->status() == BodyStatus::content && m_shownItems == visible && m_shownWide == wide)
        return;
    // Listings loaded again in the same layout keep their scroll; a new
    // filter starts at the top.
    const bool inPlace = reloaded && m_shownWide == wide;
    // Overwritten only once the comparisons above are done, since both the early return and
    // inPlace depend on the old values.
    m_shownItems = visible;
    m_shownWide = wide;
    QWidget *items = wide ? buildGrid(visible) : buildRows(visible);
    if (inPlace)
        m_status->showContentInPlace(items);
    else
        m_status->showContent(items);
}

// Acts only when the width moves from one layout to the other while content is on show. reloaded
// is left out of the call and makes no difference: the layout has changed, so inPlace is false
// either way.
void MyListingsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_status->status() == BodyStatus::content && sellerListIsWide(this) != m_shownWide)
        showItems(m_shownItems);
}

// Whether there is a page to go back to is asked on each show, since it can change while this page
// is hidden. Without a router no back button is shown.
void MyListingsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const AppRouter *router = AppRouter::of(this);
    m_scaffold->appBar()->setShowsBack(router && router->canPop());
}

// Under the card: the interest count on a line of its own (the title row's
// price slot keeps a third of the row and cut it to "0 intere…"), then, for
// an available listing, "Mark sold". A sold listing keeps the button's room,
// so the cards of a row share one height.
QWidget *MyListingsPage::listingActions(const SellerListingEntity &item)
{
    auto *actions = new QWidget;
    actions->setObjectName(QStringLiteral("listingActions"));
    auto *column = new QVBoxLayout(actions);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *interest = new ElidedLabel(actions);
    interest->setObjectName(QStringLiteral("listingInterest"));
    // The count sits in an eliding label, so a long text is shortened rather than widening the
    // card.
    interest->setFullText(QString::number(item.interestCount) + QStringLiteral(" interested"));
    applyTextStyle(interest, bodyStyle(TextSize::kCaption, QFont::DemiBold, AppColors::color(AppColors::kInk)));
    column->addWidget(interest);
    auto *markSold = new QPushButton(QStringLiteral("Mark sold"), actions);
    markSold->setObjectName(QStringLiteral("listingMarkSold"));
    markSold->setProperty("kiruVariant", QStringLiteral("text"));
    markSold->setCursor(Qt::PointingHandCursor);
    markSold->setIcon(AppIcons::glyphIcon(Glyph::kCheckCircle, 15, AppColors::color(AppColors::kNavy)));
    // sizePolicy() returns a copy, so the changed policy has to be set back on the button.
    // Retaining the size is what keeps the room of a hidden button; by default a layout gives that
    // space away.
    QSizePolicy keepsRoom = markSold->sizePolicy();
    keepsRoom.setRetainSizeWhenHidden(true);
    markSold->setSizePolicy(keepsRoom);
    column->addWidget(markSold);
    // Only an available listing gets a click handler. The local button hides the method of the
    // same name, so the handler calls it through this->.
    if (item.isAvailable()) {
        const int bookId = item.bookId;
        connect(markSold, &QPushButton::clicked, this, [this, bookId] { this->markSold(bookId); });
    } else {
        markSold->setVisible(false);
    }
    return actions;
}

QWidget *MyListingsPage::buildGrid(const QList<SellerListingEntity> &visible)
{
    auto *grid = new CatalogGridView;
    grid->setObjectName(QStringLiteral("myListingsGrid"));
    grid->setWithActions(true);
    grid->setPadding(shellScrollInsets(ViewInsets::of(this), Spacing::kLg, Spacing::kLg));
    // The binder captures the visible list by value. It matches the count set below and stays
    // intact when a later filter or load replaces m_shownItems.
    grid->setBinder([this, visible](CatalogBookCard &card, int index) {
        const SellerListingEntity &item = visible.at(index);
        CatalogCardData data;
        // The web service sends these titles HTML-escaped ("Crime &amp; ...").
        data.title = decodeHtmlEntities(item.title);
        data.subtitle = item.authorName;
        data.imageUrl = item.coverUrl;
        data.badge = item.status;
        card.setData(data);
        const int bookId = item.bookId;
        markListItem(&card, QString::number(bookId));
        card.setOnTap([this, bookId] { appPush(this, bookLocation(bookId)); });
        // The action area is built anew on each bind, so its count and button belong to the
        // listing the card now shows.
        card.setActions(listingActions(item));
    });
    grid->setCount(int(visible.size()));
    return grid;
}

// Narrow layout: one tile per listing, built at once. The status and interest count share a line
// here instead of using the badge and the action area.
QWidget *MyListingsPage::buildRows(const QList<SellerListingEntity> &visible)
{
    ScrollColumn list = makeScrollColumn(QMargins(0, Spacing::kSm, 0, shellScrollBottomPadding(ViewInsets::of(this))));
    list.scroll->setObjectName(QStringLiteral("myListingsList"));
    for (const SellerListingEntity &item : visible) {
        const int bookId = item.bookId;
        SellerRowTileData row;
        row.coverUrl = item.coverUrl;
        row.placeholderIcon = Glyph::kBook;
        row.title = decodeHtmlEntities(item.title);
        row.secondLine = item.authorName.value_or(QString());
        // Gives, for example, "available · 3 interested".
        row.greyLine = item.status.value_or(QString()) + QStringLiteral(" · ") + QString::number(item.interestCount) +
                       QStringLiteral(" interested");
        // A sold row simply has no trailing button; unlike the grid cards, nothing is hidden to
        // hold its place.
        if (item.isAvailable()) {
            row.trailing = sellerRowIconButton(Glyph::kCheckCircle, QStringLiteral("Mark sold"),
                                               QStringLiteral("listingMarkSold"), [this, bookId] { markSold(bookId); });
        }
        QWidget *tile = sellerRowTile(row, [this, bookId] { appPush(this, bookLocation(bookId)); });
        tile->setObjectName(QStringLiteral("listingTile"));
        markListItem(tile, QString::number(bookId));
        list.column->addWidget(tile);
    }
    list.column->addStretch(1);
    return list.scroll;
}

// Posts the request and changes nothing on the page. The listing is redrawn when the bloc
// publishes a state in which it differs, and render() treats that as a reload, so the scroll is
// kept.
void MyListingsPage::markSold(int bookId)
{
    m_bloc->add(MyListingsMarkSoldRequested{bookId});
}

} // namespace kiru

#include "moc_my_listings_page.cpp"
