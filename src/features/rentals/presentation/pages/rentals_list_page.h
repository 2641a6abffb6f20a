#pragma once

#include <QList>
#include <QWidget>
#include <memory>

#include "core/navigation/quiet_refresh.h"
#include "features/rentals/domain/entities/rental_entities.h"
#include "features/rentals/presentation/pages/rental_visible_items.h"

class QShowEvent;

namespace kiru {

class CatalogGridView;
class FilterableListScaffold;
class RentalsListBloc;
class StatusBody;

// The public list of books offered for rent: loads every offer once, then
// searches, filters and sorts on the page and shows cards; a card opens its
// offer. F5 loads the list again; shown again after a page it opened
// changed something, it loads again quietly.
class RentalsListPage : public QWidget, public QuietRefresh {
    Q_OBJECT
public:
    explicit RentalsListPage(QWidget *parent = nullptr);
    ~RentalsListPage() override;

    RentalsListBloc &bloc() const { return *m_bloc; }
    FilterableListScaffold *scaffold() const { return m_scaffold; }
    StatusBody *statusBody() const { return m_status; }
    // The grid on show, else null.
    CatalogGridView *grid() const;
    // The offers the current filter shows, in order.
    QList<RentalListItemEntity> visibleItems() const;
    void reload();
    void refreshQuietly() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render();
    QWidget *buildGrid();

    std::shared_ptr<RentalsListBloc> m_bloc;
    FilterableListScaffold *m_scaffold;
    StatusBody *m_status;
    QList<RentalListItemEntity> m_items;
    RentalVisibleItems m_rows;
    QList<int> m_shown;
    int m_toldRefreshFailures = 0;
};

} // namespace kiru
