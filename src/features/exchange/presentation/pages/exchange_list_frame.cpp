/*
 * Builds the shell shared by the swap lists: a scaffold whose body is one status area, a refresh
 * shortcut, and a card grid made from rows. The subclasses supply the retry and reload callbacks
 * and decide what the status area shows, while the cards open their swaps through
 * exchangeLocation().
 */
#include "features/exchange/presentation/pages/exchange_list_frame.h"

#include <QShortcut>
#include <QVBoxLayout>

#include "core/navigation/app_router.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"

namespace kiru {

QString exchangeLocation(int exchangeId)
{
    return QStringLiteral("/exchange/%1").arg(exchangeId);
}

ExchangeListFrame::ExchangeListFrame(FilterableListOptions options, LoadingVariant loading, std::function<void()> retry,
                                     std::function<void()> reload, QWidget *parent)
    : QWidget(parent), m_scaffold(new FilterableListScaffold(std::move(options))),
      m_status(new StatusBody(loading, std::move(retry)))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_scaffold);
    m_scaffold->setBody(m_status);
    // Stands in for pulling the list down.
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    connect(reloadKey, &QShortcut::activated, this, std::move(reload));
}

CatalogGridView *ExchangeListFrame::grid() const
{
    // Null too while the content is something other than a grid, such as the tile column of
    // MyExchangesPage, whose tiles() relies on this.
    return m_status->status() == BodyStatus::content ? qobject_cast<CatalogGridView *>(m_status->view()) : nullptr;
}

void ExchangeListFrame::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const AppRouter *router = AppRouter::of(this);
    // Asked at each show, not once in the constructor, since what can be popped may differ from
    // one show to the next.
    m_scaffold->appBar()->setShowsBack(router && router->canPop());
}

CatalogGridView *ExchangeListFrame::exchangeGrid(const QList<ExchangeListItemEntity> &rows, const QString &objectName,
                                                 const QMargins &padding,
                                                 std::function<CatalogCardData(const ExchangeListItemEntity &)> cardOf)
{
    auto *grid = new CatalogGridView;
    grid->setObjectName(objectName);
    grid->setPadding(padding);
    // The binder holds its own copy of the rows, so a page may clear or replace its list while
    // this grid still exists. An index must lie within 0 to rows.size() - 1, which is why the
    // count below comes from the same list.
    grid->setBinder([this, rows, cardOf = std::move(cardOf)](CatalogBookCard &card, int index) {
        const ExchangeListItemEntity &item = rows.at(index);
        card.setData(cardOf(item));
        const int exchangeId = item.exchangeId;
        card.setOnTap([this, exchangeId] { appPush(this, exchangeLocation(exchangeId)); });
        card.setActions(nullptr);
    });
    grid->setCount(int(rows.size()));
    return grid;
}

void ExchangeListFrame::reportRefreshFailure(const ExchangeListState &state)
{
    tellRefreshFailure(this, state.refreshNotice, m_toldRefreshFailures);
}

} // namespace kiru

#include "moc_exchange_list_frame.cpp"
