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

QString exchangeLocation(int exchangeId)
{
    return QStringLiteral("/exchange/%1").arg(exchangeId);
}

ExchangesListPage::ExchangesListPage(QWidget *parent)
    : QWidget(parent), m_bloc(appServices().get<ExchangesBloc>()), m_mine(exchangesMineButton()),
      m_scaffold(new FilterableListScaffold(
          exchangesListOptions(m_mine, [this] { openAuthedRoute(this, QStringLiteral("/exchange/create")); }))),
      m_status(new StatusBody(LoadingVariant::cards, [this] { m_bloc->add(ExchangesLoadRequested{}); }))
{
    setObjectName(QStringLiteral("exchangesListPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_scaffold);
    m_scaffold->setBody(m_status);
    connect(m_scaffold, &FilterableListScaffold::filterChanged, this, [this] { render(); });

    // Stands in for pulling the list down.
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    connect(reloadKey, &QShortcut::activated, this, &ExchangesListPage::reload);

    connect(m_bloc.get(), &StateHolder::stateChanged, this, &ExchangesListPage::render);
    m_bloc->add(ExchangesLoadRequested{});
    render();
}

ExchangesListPage::~ExchangesListPage()
{
    m_bloc->close();
}

void ExchangesListPage::reload()
{
    m_bloc->add(ExchangesRefreshRequested{});
}

CatalogGridView *ExchangesListPage::grid() const
{
    return m_status->status() == BodyStatus::content ? qobject_cast<CatalogGridView *>(m_status->view()) : nullptr;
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
        const QStringList texts{item.title, item.authorName.value_or(QString()), item.category.value_or(QString())};
        if (listFilterMatches(filter, texts, facts))
            kept.append(item);
    }
    ListSortAccessors<ExchangeListItemEntity> read;
    read.titleOf = [](const ExchangeListItemEntity &item) { return std::optional<QString>(item.title); };
    return applyListSort(kept, filter.sort, read);
}

void ExchangesListPage::render()
{
    const ExchangesState &state = m_bloc->state();
    switch (state.status) {
    case ExchangesStatus::initial:
    case ExchangesStatus::loading:
        m_shown.clear();
        m_status->showLoading();
        return;
    case ExchangesStatus::failure:
        m_shown.clear();
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load exchanges")));
        return;
    case ExchangesStatus::success:
        break;
    }
    const QList<ExchangeListItemEntity> visible = visibleExchanges(state.items, m_scaffold->filter());
    if (visible.isEmpty()) {
        m_shown.clear();
        m_status->showEmpty(state.items.isEmpty() ? QStringLiteral("No exchanges yet")
                                                  : QStringLiteral("No exchanges match your filters"),
                            Glyph::kExchange);
        return;
    }
    if (m_status->status() == BodyStatus::content && visible == m_shown)
        return;
    m_shown = visible;
    m_status->showContent(buildGrid());
}

void ExchangesListPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const AppRouter *router = AppRouter::of(this);
    m_scaffold->appBar()->setShowsBack(router && router->canPop());
}

QWidget *ExchangesListPage::buildGrid()
{
    auto *grid = new CatalogGridView;
    grid->setObjectName(QStringLiteral("exchangesGrid"));
    QMargins padding = shellScrollInsets(ViewInsets::of(this), Spacing::kLg, Spacing::kLg);
    padding.setBottom(kExchangeGridBottomSpace);
    grid->setPadding(padding);
    grid->setBinder([this, shown = m_shown](CatalogBookCard &card, int index) {
        const ExchangeListItemEntity &item = shown.at(index);
        CatalogCardData data;
        data.title = item.title;
        data.subtitle = joinFilledParts({item.authorName, item.locationCity});
        data.imageUrl = item.coverUrl;
        const QString category = item.category.value_or(QString()).trimmed();
        if (!category.isEmpty())
            data.badge = item.category;
        data.price = QStringLiteral("Exchange");
        data.verifiedKind = item.verificationBadge;
        card.setData(data);
        const int exchangeId = item.exchangeId;
        card.setOnTap([this, exchangeId] { appPush(this, exchangeLocation(exchangeId)); });
        card.setActions(nullptr);
    });
    grid->setCount(int(m_shown.size()));
    return grid;
}

} // namespace kiru
