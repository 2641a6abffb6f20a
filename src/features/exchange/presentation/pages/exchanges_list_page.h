#pragma once

#include <QList>
#include <QWidget>
#include <memory>

#include "core/widgets/filters/list_filter.h"
#include "features/exchange/domain/entities/exchange_entities.h"

class QPushButton;
class QShowEvent;

namespace kiru {

class CatalogGridView;
class ExchangesBloc;
class FilterableListScaffold;
class StatusBody;

// Where a swap opens.
QString exchangeLocation(int exchangeId);

// Every swap listing as cards, searched, filtered and sorted on the page
// (the request carries no criteria), with "Mine" and "List exchange" (both
// through sign-in) in the app bar. F5 reloads.
class ExchangesListPage : public QWidget {
    Q_OBJECT
public:
    explicit ExchangesListPage(QWidget *parent = nullptr);
    ~ExchangesListPage() override;

    ExchangesBloc &bloc() const { return *m_bloc; }
    FilterableListScaffold *scaffold() const { return m_scaffold; }
    StatusBody *statusBody() const { return m_status; }
    QPushButton *mineButton() const { return m_mine; }
    // The grid on show, else null.
    CatalogGridView *grid() const;
    // The rows on show, in order.
    const QList<ExchangeListItemEntity> &shownItems() const { return m_shown; }

    // The rows a filter lets through, in the order it asks for.
    static QList<ExchangeListItemEntity> visibleExchanges(const QList<ExchangeListItemEntity> &items,
                                                          const ListFilter &filter);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render();
    void reload();
    QWidget *buildGrid();

    std::shared_ptr<ExchangesBloc> m_bloc;
    QPushButton *m_mine;
    FilterableListScaffold *m_scaffold;
    StatusBody *m_status;
    QList<ExchangeListItemEntity> m_shown;
};

} // namespace kiru
