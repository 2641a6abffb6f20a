#pragma once

#include <QList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "core/navigation/quiet_refresh.h"
#include "core/utils/key_values.h"
#include "core/widgets/filters/list_filter_fields.h"
#include "features/catalog/domain/entities/catalog_item_entity.h"
#include "features/catalog/presentation/pages/catalog_visible_rows.h"

class QResizeEvent;
class QShowEvent;

namespace kiru {

class CatalogGridView;
class CatalogListBloc;
class FilterableListScaffold;
class StatusBody;

// How one catalogue list page is set up.
struct CatalogListConfig {
    QString title;
    QString action;
    KeyValues query;
    QString emptyText;
    // What a tap on a row or card does (nothing when not set).
    std::function<void(QWidget *page, const CatalogItemEntity &row)> onTap;
    std::optional<QString> createRoute;
    std::optional<QString> createLabel; // "Add" when none or empty
    bool grid = false;                  // cards at every width
    // The price written on a card; cards show none when not set.
    std::function<std::optional<QString>(const CatalogItemEntity &row)> priceLabel;
    // The price the filter and the sort read; `CatalogVisibleRows::priceOf`
    // when not set.
    CatalogVisibleRows::PriceReader filterPrice;
    QString path;
    QList<QWidget *> actions; // extra app-bar views before the create action (taken by the page)
    ListFilterFields filterFields;
    QString searchHint;
    bool embedded = false; // a tab of another page: no app bar of its own
    // What the page says when rows exist but none passes the filter, and
    // when a load failed without a message; the common texts when not set.
    std::optional<QString> noMatchText;
    std::optional<QString> failureText;
    std::optional<char16_t> emptyIcon;
};

// The window width from which the my-presales and my-PDF lists show cards.
inline constexpr int kCatalogListGridWidth = 900;

// One configurable catalogue list: loads its action once, then searches,
// filters and sorts on the page; cards in a grid or rows in a list. F5
// loads the list again; shown again after a page it opened changed
// something, it loads again quietly (QuietRefresh).
class CatalogAppListPage : public QWidget, public QuietRefresh {
    Q_OBJECT
public:
    explicit CatalogAppListPage(CatalogListConfig config, QWidget *parent = nullptr);
    ~CatalogAppListPage() override;

    const CatalogListConfig &config() const { return m_config; }
    CatalogListBloc &bloc() const { return *m_bloc; }
    FilterableListScaffold *scaffold() const { return m_scaffold; }
    StatusBody *statusBody() const { return m_status; }
    // The grid on show, else null.
    CatalogGridView *grid() const;
    // The rows on show (list layout), in order.
    QList<QWidget *> rowTiles() const;
    // The rows the current filter shows, in order.
    QList<CatalogItemEntity> visibleItems() const;
    // Whether the rows show as cards at the current window width.
    bool showsGrid() const;
    void reload();
    void refreshQuietly() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void render();
    // `reloaded`: the rows were loaded again, so they keep their scroll.
    void showRows(bool force, bool reloaded = false);
    QWidget *buildGrid();
    QWidget *buildList();
    void tap(int index);

    CatalogListConfig m_config;
    std::shared_ptr<CatalogListBloc> m_bloc;
    FilterableListScaffold *m_scaffold;
    StatusBody *m_status;
    QList<CatalogItemEntity> m_items;
    CatalogVisibleRows m_rows;
    QList<int> m_shown;
    bool m_shownGrid = false;
    QList<QWidget *> m_rowTiles;
    int m_toldRefreshFailures = 0;
};

} // namespace kiru
