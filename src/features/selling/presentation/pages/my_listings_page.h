#pragma once

#include <QList>
#include <QWidget>
#include <memory>

#include "core/navigation/quiet_refresh.h"
#include "core/widgets/filters/list_filter.h"
#include "features/selling/presentation/pages/seller_listings_visible.h"
#include "features/selling/presentation/states/my_listings_state.h"

class QResizeEvent;
class QShowEvent;

namespace kiru {

class CatalogGridView;
class FilterableListScaffold;
class MyListingsBloc;
class StatusBody;

// The seller's own listings with a search, a status filter and an order of
// their own, a shortcut to sell another book and "Mark sold" on the ones
// still available. A grid of cards on a wide window, rows on a narrow one.
// F5 reloads the list; shown again after a page it opened changed something
// (a listing edited or sold, another one offered), it loads again quietly.
class MyListingsPage : public QWidget, public QuietRefresh {
    Q_OBJECT
public:
    explicit MyListingsPage(QWidget *parent = nullptr);
    ~MyListingsPage() override;

    MyListingsBloc &bloc() const { return *m_bloc; }
    FilterableListScaffold *scaffold() const { return m_scaffold; }
    // The grid on show (wide windows), else null.
    CatalogGridView *grid() const;

    // The listings a filter lets through, in the order it asks for (the
    // page itself reads the loaded listings once per load).
    static QList<SellerListingEntity> visibleListings(const QList<SellerListingEntity> &items,
                                                      const ListFilter &filter);
    void refreshQuietly() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void render();
    void reload();
    // `reloaded`: the listings were loaded again, so they keep their scroll.
    void showItems(const QList<SellerListingEntity> &visible, bool reloaded = false);
    QWidget *buildGrid(const QList<SellerListingEntity> &visible);
    QWidget *listingActions(const SellerListingEntity &item);
    QWidget *buildRows(const QList<SellerListingEntity> &visible);
    void markSold(int bookId);

    std::shared_ptr<MyListingsBloc> m_bloc;
    FilterableListScaffold *m_scaffold;
    StatusBody *m_status;
    std::optional<QString> m_shownActionMessage;
    SellerListingsVisible m_listings; // the loaded ones, read once
    QList<SellerListingEntity> m_shownItems;
    bool m_shownWide = false;
    QList<SellerListingEntity> m_loadedItems; // of the last load rendered
    int m_toldRefreshFailures = 0;
};

} // namespace kiru
