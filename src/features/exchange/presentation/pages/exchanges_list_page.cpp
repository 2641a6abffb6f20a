/*
 * Shows the swaps held by ExchangesBloc as a card grid, narrowed and sorted on the page. State
 * changes and filter changes both end in render(), which picks the loading, failure, empty or grid
 * view, so a new filter needs no request. Two lists are remembered between renders: m_loaded, the
 * unfiltered items, tells a reload from a filter change, and m_shown, the filtered rows, tells
 * whether the grid must be rebuilt at all.
 */
#include "features/exchange/presentation/pages/exchanges_list_page.h"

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
#include "core/utils/text_format.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/filters/filterable_list_scaffold.h"
#include "core/widgets/filters/list_sort.h"
#include "core/widgets/kiru_app_bar.h"
#include "features/exchange/presentation/states/exchange_list_bloc.h"

namespace kiru {

namespace {

// Free space under the last card, so it never sits against the window edge.
constexpr int kExchangeGridBottomSpace = 88;

// The page's constructor finds this button again by its object name, because the button disappears
// into the options before the page can store a pointer. Changing the name here alone would leave
// m_mine null.
QPushButton *exchangesMineButton()
{
    auto *button = new QPushButton(QStringLiteral("Mine"));
    button->setObjectName(QStringLiteral("exchangesMine"));
    button->setProperty("kiruVariant", QStringLiteral("appBar"));
    button->setCursor(Qt::PointingHandCursor);
    QObject::connect(button, &QPushButton::clicked, button,
                     [button] { openAuthedRoute(button, QStringLiteral("/exchange/mine")); });
    return button;
}

FilterableListOptions exchangesListOptions(QPushButton *mine, std::function<void()> onCreate)
{
    FilterableListOptions options;
    options.title = QStringLiteral("Exchange");
    options.titleStyle = playfairAppBarTitle();
    options.searchHint = QStringLiteral("Search exchanges...");
    options.actions = {mine};
    options.createLabel = QStringLiteral("List exchange");
    options.createIcon = Glyph::kPlus;
    options.onCreate = std::move(onCreate);
    // Rows carry no language and no condition, so those sections would only
    // ever hide every row: they are not offered.
    options.fields.category = true;
    options.fields.city = true;
    options.fields.cityDropdown = true;
    options.fields.status = true;
    options.fields.statusOptions = {QStringLiteral("available"), QStringLiteral("pending"),
                                    QStringLiteral("completed")};
    options.fields.sort = true;
    return options;
}

} // namespace

// The callbacks given to the base capture the page before m_bloc is set, so they must not run
// during the base's construction. Looking up the button through scaffold() works here because the
// base is complete by the time members are initialised.
ExchangesListPage::ExchangesListPage(QWidget *parent)
    : ExchangeListFrame(
          exchangesListOptions(exchangesMineButton(),
                               [this] { openAuthedRoute(this, QStringLiteral("/exchange/create")); }),
          LoadingVariant::cards, [this] { m_bloc->add(ExchangesLoadRequested{}); }, [this] { reload(); }, parent),
      m_bloc(appServices().get<ExchangesBloc>()),
      m_mine(scaffold()->appBar()->findChild<QPushButton *>(QStringLiteral("exchangesMine")))
{
    setObjectName(QStringLiteral("exchangesListPage"));
    connect(scaffold(), &FilterableListScaffold::filterChanged, this, [this] { render(); });
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &ExchangesListPage::render);
    // Requested after connecting, so no state change from the load is missed; the render() that
    // follows draws the current state without waiting for a signal.
    m_bloc->add(ExchangesLoadRequested{});
    render();
}

ExchangesListPage::~ExchangesListPage()
{
    // The bloc is held by a shared pointer, so dropping the page's share need not end it; it is
    // closed explicitly.
    m_bloc->close();
}

void ExchangesListPage::reload()
{
    m_bloc->add(ExchangesRefreshRequested{});
}

void ExchangesListPage::refreshQuietly()
{
    m_bloc->add(ExchangesRefreshRequested{.quiet = true});
}

QList<ExchangeListItemEntity> ExchangesListPage::visibleExchanges(const QList<ExchangeListItemEntity> &items,
                                                                  const ListFilter &filter)
{
    QList<ExchangeListItemEntity> kept;
    for (const ExchangeListItemEntity &item : items) {
        ListItemFacts facts;
        facts.category = item.category;
        facts.city = item.locationCity;
        facts.status = item.status;
        // The search text is compared with title, author and category, and a missing author or
        // category counts as empty text. The city takes part only through the facts above.
        const QStringList texts{item.title, item.authorName.value_or(QString()), item.category.value_or(QString())};
        if (listFilterMatches(filter, texts, facts))
            kept.append(item);
    }
    // Only the title reader is filled in, the other accessors keep their defaults.
    ListSortAccessors<ExchangeListItemEntity> read;
    read.titleOf = [](const ExchangeListItemEntity &item) { return std::optional<QString>(item.title); };
    return applyListSort(kept, filter.sort, read);
}

void ExchangesListPage::render()
{
    const ExchangesState &state = m_bloc->state();
    // Comes before the switch because a failed reload can leave the items up, and the success
    // branch below has early returns.
    reportRefreshFailure(state);
    switch (state.status) {
    case ExchangesStatus::initial:
    case ExchangesStatus::loading:
        // Keeps shownItems() in step with the screen, which has no rows now. m_loaded stays, as it
        // describes the last load rendered with rows, not what is visible.
        m_shown.clear();
        statusBody()->showLoading();
        return;
    case ExchangesStatus::failure:
        m_shown.clear();
        statusBody()->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load exchanges")));
        return;
    case ExchangesStatus::success:
        break;
    }
    const QList<ExchangeListItemEntity> visible = visibleExchanges(state.items, scaffold()->filter());
    if (visible.isEmpty()) {
        m_shown.clear();
        // The unfiltered list picks the wording: with 0 items loaded it is "No exchanges yet",
        // with 12 loaded and none let through it is the filter message.
        statusBody()->showEmpty(state.items.isEmpty() ? QStringLiteral("No exchanges yet")
                                                      : QStringLiteral("No exchanges match your filters"),
                                Glyph::kExchange);
        return;
    }
    // Must be compared before m_loaded is overwritten. Narrowing 10 loaded items to 3 leaves
    // state.items equal to m_loaded, so this is false; a reload that brings 11 makes it true.
    const bool reloaded = !(state.items == m_loaded);
    m_loaded = state.items;
    // The same rows already on screen are left alone. m_loaded was updated first on purpose of the
    // next render: if a reload adds a row that the filter hides, this returns, and a later filter
    // change is still not mistaken for a reload.
    if (statusBody()->status() == BodyStatus::content && visible == m_shown)
        return;
    m_shown = visible;
    // Items loaded again (a quiet reload) keep their scroll; a new filter
    // starts at the top.
    if (reloaded)
        statusBody()->showContentInPlace(buildGrid());
    else
        statusBody()->showContent(buildGrid());
}

QWidget *ExchangesListPage::buildGrid()
{
    QMargins padding = shellScrollInsets(ViewInsets::of(this), Spacing::kLg, Spacing::kLg);
    // Replaces the bottom inset computed above; the other three sides stand.
    padding.setBottom(kExchangeGridBottomSpace);
    return exchangeGrid(m_shown, QStringLiteral("exchangesGrid"), padding, [](const ExchangeListItemEntity &item) {
        CatalogCardData data;
        data.title = item.title;
        data.subtitle = joinFilledParts({item.authorName, item.locationCity});
        data.imageUrl = item.coverUrl;
        // A category that is missing or only spaces gives no badge: "  " trims to nothing.
        if (!item.category.value_or(QString()).trimmed().isEmpty())
            data.badge = item.category;
        // The price slot carries this fixed word on every card, whatever the item holds.
        data.price = QStringLiteral("Exchange");
        data.verifiedKind = item.verificationBadge;
        return data;
    });
}

} // namespace kiru

#include "moc_exchanges_list_page.cpp"
