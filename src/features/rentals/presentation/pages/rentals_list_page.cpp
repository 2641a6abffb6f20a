/*
 * Shows the rentals as a searchable, filterable grid of cards. Every change of the bloc's state or
 * of the filter leads to render(), which picks between loading, failure, empty and grid. It works
 * with three members that must stay in step: m_items holds the offers, m_rows what the filter
 * reads of them, and m_shown the indexes into m_items now on the grid.
 */
#include "features/rentals/presentation/pages/rentals_list_page.h"

#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/navigation/navigation_helpers.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/filters/filterable_list_scaffold.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/rentals/presentation/states/rentals_list_bloc.h"

namespace kiru {

namespace {

// Free space under the last card, so it never sits against the window edge.
constexpr int kRentalsGridBottomSpace = 88;

// The list offers no language or condition: its rows carry neither, so
// either criterion would empty it.
ListFilterFields rentalsFilterFields()
{
    ListFilterFields fields;
    fields.category = true;
    fields.price = true;
    fields.priceLabel = QStringLiteral("Daily rate (ETB/day)");
    fields.city = true;
    fields.cityDropdown = true;
    fields.sort = true;
    fields.priceSort = true;
    return fields;
}

QPushButton *myRentalsAction()
{
    auto *button = new QPushButton(QStringLiteral("My rentals"));
    button->setObjectName(QStringLiteral("rentalsMine"));
    button->setProperty("kiruVariant", QStringLiteral("appBar"));
    button->setCursor(Qt::PointingHandCursor);
    // The button is also the context of the connection, so the handler goes away with it.
    QObject::connect(button, &QPushButton::clicked, button,
                     [button] { openAuthedRoute(button, QStringLiteral("/rentals/mine")); });
    return button;
}

// Called from the page's initializer list, while the page is still being built. The pointer may be
// stored in the callback here but not yet used.
FilterableListOptions rentalsListOptions(QWidget *page)
{
    FilterableListOptions options;
    options.title = QStringLiteral("Rentals");
    options.titleStyle = playfairAppBarTitle();
    options.fields = rentalsFilterFields();
    options.searchHint = QStringLiteral("Search rental books...");
    options.actions = {myRentalsAction()};
    options.createLabel = QStringLiteral("List rental");
    options.createIcon = Glyph::kPlus;
    options.onCreate = [page] { openAuthedRoute(page, QStringLiteral("/rentals/create")); };
    return options;
}

} // namespace

RentalsListPage::RentalsListPage(QWidget *parent)
    : QWidget(parent), m_bloc(appServices().get<RentalsListBloc>()),
      m_scaffold(new FilterableListScaffold(rentalsListOptions(this))),
      m_status(new StatusBody(LoadingVariant::cards, [this] { m_bloc->add(RentalsListLoadRequested{}); }))
{
    setObjectName(QStringLiteral("rentalsListPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_scaffold);
    m_scaffold->setBody(m_status);
    connect(m_scaffold, &FilterableListScaffold::filterChanged, this, [this] { render(); });

    // Stands in for pulling the list down.
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    connect(reloadKey, &QShortcut::activated, this, &RentalsListPage::reload);

    // Connected before the load is requested so that no state change is missed. The closing
    // render() draws the state the bloc already has, for which no signal comes.
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &RentalsListPage::render);
    m_bloc->add(RentalsListLoadRequested{});
    render();
}

RentalsListPage::~RentalsListPage()
{
    m_bloc->close();
}

void RentalsListPage::reload()
{
    m_bloc->add(RentalsListRefreshRequested{});
}

void RentalsListPage::refreshQuietly()
{
    m_bloc->add(RentalsListRefreshRequested{.quiet = true});
}

// Null whenever loading, failure or the empty message is on show, so callers have to check it.
CatalogGridView *RentalsListPage::grid() const
{
    return m_status->status() == BodyStatus::content ? qobject_cast<CatalogGridView *>(m_status->view()) : nullptr;
}

// Worked out from the current filter and not from m_shown, so it can list offers even while the
// grid is not on show.
QList<RentalListItemEntity> RentalsListPage::visibleItems() const
{
    QList<RentalListItemEntity> items;
    for (int index : m_rows.visible(m_scaffold->filter()))
        items.append(m_items.at(index));
    return items;
}

// May run many times for the same state and replaces the grid only when the offers or the visible
// indexes differ. Each branch that takes the grid off the screen clears m_shown, so that the next
// success builds a new one.
void RentalsListPage::render()
{
    const RentalsListState &state = m_bloc->state();
    // Stands before the switch because the loading and failure branches return early.
    tellRefreshFailure(this, state.refreshNotice, m_toldRefreshFailures);
    switch (state.status) {
    case RentalsListStatus::initial:
    case RentalsListStatus::loading:
        m_shown.clear();
        m_status->showLoading();
        return;
    case RentalsListStatus::failure:
        // The items loaded before stay in the state, but not on show.
        m_shown.clear();
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Failed to load rentals")));
        return;
    case RentalsListStatus::success:
        break;
    }
    bool reloaded = false;
    // Rows and items are replaced together, as the indexes of one point into the other. Clearing
    // m_shown forces a new grid even when the indexes come out the same: three offers reloaded
    // with new prices still give 0, 1, 2, and the cards would keep the old prices.
    if (!(state.items == m_items) || m_rows.size() != state.items.size()) {
        m_items = state.items;
        m_rows = RentalVisibleItems(m_items);
        m_shown.clear();
        reloaded = true;
    }
    const QList<int> visible = m_rows.visible(m_scaffold->filter());
    if (visible.isEmpty()) {
        m_shown.clear();
        // With no offers at all the list is empty; with offers but no visible index, it is the
        // filter that hides them.
        m_status->showEmpty(m_items.isEmpty() ? QStringLiteral("No rental books available")
                                              : QStringLiteral("No rentals match your filters"),
                            Glyph::kRefresh);
        return;
    }
    // The same offers in the same order are already on show, so the grid and its scroll position
    // are left alone.
    if (m_status->status() == BodyStatus::content && visible == m_shown)
        return;
    // Has to be set before buildGrid(), which reads it for the binder and the count.
    m_shown = visible;
    // Offers loaded again (a quiet reload) keep their scroll; a new filter
    // starts at the top.
    if (reloaded)
        m_status->showContentInPlace(buildGrid());
    else
        m_status->showContent(buildGrid());
}

// The binder maps a grid position to an offer in two steps: with shown {4, 1}, position 0 draws
// m_items[4]. It keeps its own copy of the indexes but reads m_items live, so whoever replaces
// m_items must also replace the grid, as render() does.
QWidget *RentalsListPage::buildGrid()
{
    auto *grid = new CatalogGridView;
    grid->setObjectName(QStringLiteral("rentalsGrid"));
    QMargins padding = shellScrollInsets(ViewInsets::of(this), Spacing::kLg, Spacing::kLg);
    // Overrides the bottom inset worked out in the line above; the other three sides keep theirs.
    padding.setBottom(kRentalsGridBottomSpace);
    grid->setPadding(padding);
    grid->setBinder([this, shown = m_shown](CatalogBookCard &card, int position) {
        const RentalListItemEntity &item = m_items.at(shown.at(position));
        CatalogCardData data;
        data.title = item.title;
        data.subtitle = item.authorName.value_or(QString());
        data.meta = item.city.value_or(QString());
        data.imageUrl = item.coverUrl;
        // A blank category shows no badge; any other shows as sent.
        if (item.category && !item.category->trimmed().isEmpty())
            data.badge = item.category;
        data.price = rentalCardPrice(item.dailyRentalRate);
        data.verifiedKind = item.verificationBadge;
        card.setData(data);
        // The id is copied for the tap handler because `item` refers into m_items, which a reload
        // may replace before the card is tapped.
        const int id = item.rentalBookId;
        card.setOnTap([this, id] { appPush(this, QStringLiteral("/rentals/") + QString::number(id)); });
    });
    grid->setCount(int(m_shown.size()));
    return grid;
}

// The back button is decided on every show, since whether there is a page to go back to can change
// between visits. Without a router there is none.
void RentalsListPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const AppRouter *router = AppRouter::of(this);
    m_scaffold->appBar()->setShowsBack(router && router->canPop());
}

} // namespace kiru

#include "moc_rentals_list_page.cpp"
