/*
 * Shows one configured catalogue list: it asks the bloc for rows, keeps a copy and lays out those
 * that pass the scaffold's filter as cards or as rows. Bloc changes and filter changes both lead
 * to render() and, once rows are loaded, on to showRows(), which builds a new view only when the
 * visible rows or the layout differ. m_shown holds positions in m_items, so it has to be cleared
 * whenever m_items is replaced. Resizing or showing the page can switch the layout without loading
 * again.
 */
#include "features/catalog/presentation/pages/catalog_app_list_page.h"

#include <QScrollArea>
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
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/catalog/catalog_item_readers.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/filters/filterable_list_scaffold.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/catalog/presentation/states/catalog_list_bloc.h"
#include "features/catalog/presentation/widgets/catalog_list_row.h"

namespace kiru {

namespace {

// Free space under the last card, so it never sits against the window edge.
constexpr int kCatalogGridBottomSpace = 88;

// The create action hangs on createRoute alone: without a route, a createLabel in the config has
// no effect and onCreate is dropped.
FilterableListOptions catalogListOptions(const CatalogListConfig &config, std::function<void()> onCreate)
{
    FilterableListOptions options;
    options.title = config.title;
    options.titleStyle = playfairAppBarTitle();
    options.fields = config.filterFields;
    options.searchHint = config.searchHint;
    options.actions = config.actions;
    options.embedded = config.embedded;
    if (config.createRoute) {
        const QString label = config.createLabel.value_or(QString());
        options.createLabel = label.isEmpty() ? QStringLiteral("Add") : label;
        options.onCreate = std::move(onCreate);
    }
    return options;
}

} // namespace

// Members are initialised in the order the header declares them, so m_config is filled first and
// the scaffold and status body read it from there, the parameter having been moved from. Moving
// m_config below them in the class would break this. The create callback reads the route when it
// is pressed.
CatalogAppListPage::CatalogAppListPage(CatalogListConfig config, QWidget *parent)
    : QWidget(parent), m_config(std::move(config)), m_bloc(appServices().get<CatalogListBloc>()),
      m_scaffold(new FilterableListScaffold(catalogListOptions(m_config,
                                                               [this] {
                                                                   if (m_config.createRoute)
                                                                       openAuthedRoute(this, *m_config.createRoute);
                                                               }))),
      m_status(new StatusBody(m_config.grid ? LoadingVariant::cards : LoadingVariant::list, [this] { reload(); }))
{
    setObjectName(QStringLiteral("catalogAppListPage"));
    // The scaffold took the views.
    m_config.actions.clear();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_scaffold);
    m_scaffold->setBody(m_status);
    // A filter change starts no load. The bloc's items are still the same, so render() goes
    // straight on to showRows() with the rows already held.
    connect(m_scaffold, &FilterableListScaffold::filterChanged, this, [this] { render(); });

    // Stands in for pulling the list down.
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    connect(reloadKey, &QShortcut::activated, this, &CatalogAppListPage::reload);

    // Connected before the load is requested, so no state change is missed even if the bloc reacts
    // at once. The direct render() call then draws whatever state the bloc is in at that moment.
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &CatalogAppListPage::render);
    m_bloc->add(CatalogListLoadRequested{m_config.action, m_config.query, m_config.path});
    render();
}

CatalogAppListPage::~CatalogAppListPage()
{
    // m_bloc is a shared pointer, so destroying the page only drops one reference. Closing is
    // therefore done explicitly.
    m_bloc->close();
}

void CatalogAppListPage::reload()
{
    m_bloc->add(CatalogListRefreshRequested{m_config.action, m_config.query, m_config.path});
}

void CatalogAppListPage::refreshQuietly()
{
    // Sends the same request as reload() except for the final true, which marks the event as the
    // quiet kind.
    m_bloc->add(CatalogListRefreshRequested{m_config.action, m_config.query, m_config.path, true});
}

bool CatalogAppListPage::showsGrid() const
{
    if (m_config.grid)
        return true;
    // Only these two actions depend on the width, and it is the width of the whole window, not of
    // this page. "my_pdf" shows cards at 900 and rows at 899; other actions without the grid flag
    // stay rows at any width.
    const bool wideAction =
        m_config.action == QLatin1String("my_presales") || m_config.action == QLatin1String("my_pdf");
    return wideAction && window()->width() >= kCatalogListGridWidth;
}

CatalogGridView *CatalogAppListPage::grid() const
{
    return m_status->status() == BodyStatus::content ? qobject_cast<CatalogGridView *>(m_status->view()) : nullptr;
}

QList<QWidget *> CatalogAppListPage::rowTiles() const
{
    // m_rowTiles is emptied only when the next view is built, so it may still list rows of a view
    // that is no longer on show. The status and grid tests keep those pointers from being handed
    // out.
    return m_status->status() == BodyStatus::content && !grid() ? m_rowTiles : QList<QWidget *>();
}

QList<CatalogItemEntity> CatalogAppListPage::visibleItems() const
{
    QList<CatalogItemEntity> items;
    for (int index : m_rows.visible(m_scaffold->filter()))
        items.append(m_items.at(index));
    return items;
}

void CatalogAppListPage::render()
{
    const CatalogListState &state = m_bloc->state();
    // Placed before the switch so that a refresh notice is handled whatever the status is.
    tellRefreshFailure(this, state.refreshNotice, m_toldRefreshFailures);
    switch (state.status) {
    case CatalogListStatus::Initial:
    case CatalogListStatus::Loading:
        m_shown.clear();
        m_status->showLoading();
        return;
    case CatalogListStatus::Failure:
        m_shown.clear();
        // The text is chosen in order: the bloc's message, then the page's failureText, then the
        // common wording.
        m_status->showFailure(
            state.errorMessage.value_or(m_config.failureText.value_or(QStringLiteral("Could not load list"))));
        return;
    case CatalogListStatus::Success:
        break;
    }
    bool reloaded = false;
    if (!(state.items == m_items) || m_rows.size() != state.items.size()) {
        m_items = state.items;
        m_rows = CatalogVisibleRows(m_items, m_config.filterPrice);
        // The old positions belong to the old items. If a reload again yields positions 0, 1 and 2
        // but with changed contents, showRows() would take the view as current and skip the
        // rebuild unless m_shown were cleared.
        m_shown.clear();
        reloaded = true;
    }
    showRows(false, reloaded);
}

void CatalogAppListPage::showRows(bool force, bool reloaded)
{
    const QList<int> visible = m_rows.visible(m_scaffold->filter());
    if (visible.isEmpty()) {
        m_shown.clear();
        // Two kinds of empty are told apart: nothing was loaded at all, or rows exist but the
        // filter hides them.
        m_status->showEmpty(m_items.isEmpty()
                                ? m_config.emptyText
                                : m_config.noMatchText.value_or(QStringLiteral("No results match your filters")),
                            m_config.emptyIcon);
        return;
    }
    const bool asGrid = showsGrid();
    // Typing in the search that leaves the same rows visible ends here, so the view and its scroll
    // position are kept. Loading, failure and empty views clear m_shown, so rows are built afresh
    // after them.
    if (!force && m_status->status() == BodyStatus::content && visible == m_shown && asGrid == m_shownGrid)
        return;
    // Rows loaded again (a quiet reload) stay where the user scrolled to.
    const bool inPlace = reloaded && asGrid == m_shownGrid;
    // Both members must be set before the build, which reads m_shown, but after inPlace, which
    // needs the previous layout.
    m_shown = visible;
    m_shownGrid = asGrid;
    QWidget *rows = asGrid ? buildGrid() : buildList();
    if (inPlace)
        m_status->showContentInPlace(rows);
    else
        m_status->showContent(rows);
}

void CatalogAppListPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Rebuilds only when the resize crosses the limit. With "my_presales" going from 950 to 880,
    // showsGrid() turns false while m_shownGrid is still true; going from 950 to 920 changes
    // nothing.
    if (m_status->status() == BodyStatus::content && showsGrid() != m_shownGrid)
        showRows(true);
}

void CatalogAppListPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const AppRouter *router = AppRouter::of(this);
    // The app bar is tested because an embedded list has none. Without a router there is nothing
    // to go back to, so the back button is hidden.
    if (m_scaffold->appBar())
        m_scaffold->appBar()->setShowsBack(router && router->canPop());
    // The window's width is known only now.
    if (m_status->status() == BodyStatus::content && showsGrid() != m_shownGrid)
        showRows(true);
}

QWidget *CatalogAppListPage::buildGrid()
{
    m_rowTiles.clear();
    auto *grid = new CatalogGridView;
    grid->setObjectName(QStringLiteral("catalogListGrid"));
    QMargins padding = shellScrollInsets(ViewInsets::of(this), Spacing::kLg, Spacing::kLg);
    padding.setBottom(kCatalogGridBottomSpace);
    grid->setPadding(padding);
    // The binder keeps its own copy of m_shown, so card positions go on matching this grid's
    // count. With m_shown holding 4 and 7, position 1 fills its card from m_items[7]. The items
    // themselves are read from the page, so replacing m_items calls for a new grid.
    grid->setBinder([this, shown = m_shown](CatalogBookCard &card, int position) {
        const int index = shown.at(position);
        const CatalogItemEntity &item = m_items.at(index);
        CatalogCardData data;
        data.title = catalogItemTitle(item.raw);
        data.subtitle = catalogItemSubtitle(item.raw);
        const QString cover = catalogItemCoverUrl(item.raw);
        if (!cover.isEmpty())
            data.imageUrl = cover;
        const QString category = item.category().value_or(QString()).trimmed();
        if (!category.isEmpty())
            data.badge = category;
        // Calling an empty std::function throws, so the price is left unset when the config gives
        // no reader.
        if (m_config.priceLabel)
            data.price = m_config.priceLabel(item);
        data.verifiedKind = item.verifiedBadge();
        card.setData(data);
        card.setOnTap([this, index] { tap(index); });
    });
    grid->setCount(int(m_shown.size()));
    return grid;
}

QWidget *CatalogAppListPage::buildList()
{
    m_rowTiles.clear();
    ScrollColumn list = makeScrollColumn(QMargins(0, Spacing::kSm, 0, shellScrollBottomPadding(ViewInsets::of(this))));
    list.scroll->setObjectName(QStringLiteral("catalogListRows"));
    // Unlike the grid, which fills cards through a binder, the list creates a widget for every
    // visible row right here.
    for (int index : m_shown) {
        QWidget *row = catalogListRow(m_items.at(index), [this, index] { tap(index); });
        row->setObjectName(QStringLiteral("catalogListRow"));
        list.column->addWidget(row);
        m_rowTiles.append(row);
    }
    // The stretch takes up the spare height, so a short list stays at the top.
    list.column->addStretch();
    return list.scroll;
}

void CatalogAppListPage::tap(int index)
{
    // The index was captured when the row was built. The range test covers a tap that arrives
    // after m_items has become shorter.
    if (m_config.onTap && index >= 0 && index < m_items.size())
        m_config.onTap(this, m_items.at(index));
}

} // namespace kiru

#include "moc_catalog_app_list_page.cpp"
