#pragma once

#include <QList>
#include <QMargins>
#include <QWidget>
#include <functional>

#include "core/navigation/quiet_refresh.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/feedback/loading_view.h"
#include "core/widgets/filters/filterable_list_scaffold.h"
#include "features/exchange/domain/entities/exchange_entities.h"
#include "features/exchange/presentation/states/exchange_list_bloc.h"

class QShowEvent;

namespace kiru {

class CatalogGridView;
class StatusBody;

// Where a swap opens.
QString exchangeLocation(int exchangeId);

// The frame both swap lists stand in: the list scaffold (app bar, and the
// search row when the page offers criteria) over one status body, F5 to
// reload, and the grid of cards that open their swaps.
class ExchangeListFrame : public QWidget, public QuietRefresh {
    Q_OBJECT
public:
    FilterableListScaffold *scaffold() const { return m_scaffold; }
    StatusBody *statusBody() const { return m_status; }
    // The grid on show, else null.
    CatalogGridView *grid() const;
    // Shown again after a page it opened changed something: the list loads
    // again without its loading view.
    void refreshQuietly() override = 0;

protected:
    // `retry` is the error view's, `reload` F5's.
    ExchangeListFrame(FilterableListOptions options, LoadingVariant loading, std::function<void()> retry,
                      std::function<void()> reload, QWidget *parent);

    void showEvent(QShowEvent *event) override;
    // The rows as cards, each made by `cardOf` and opening its swap.
    CatalogGridView *exchangeGrid(const QList<ExchangeListItemEntity> &rows, const QString &objectName,
                                  const QMargins &padding,
                                  std::function<CatalogCardData(const ExchangeListItemEntity &)> cardOf);

    // A reload that failed while the items were shown, in passing (once
    // per failure).
    void reportRefreshFailure(const ExchangeListState &state);

private:
    FilterableListScaffold *m_scaffold;
    int m_toldRefreshFailures = 0;
    StatusBody *m_status;
};

} // namespace kiru
