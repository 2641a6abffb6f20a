#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <functional>

#include "core/widgets/catalog/catalog_grid_layout.h"

namespace kiru {

class CatalogBookCard;

// A scrolling grid of catalogue cards that builds only the cards in view
// (and a row either side) and recycles them as the user scrolls, so a list
// of hundreds scrolls as smoothly as a list of ten. The page gives the count
// and a binder that fills a (possibly recycled) card for an index: its data,
// tap action and actions.
class CatalogGridView : public QAbstractScrollArea {
    Q_OBJECT
public:
    using Binder = std::function<void(CatalogBookCard &card, int index)>;

    explicit CatalogGridView(QWidget *parent = nullptr);

    void setBinder(Binder binder);
    // Every card is bound again: the items may all have changed.
    void setCount(int count);
    // More items came after the last ones (the next page of a list): the
    // cards in view keep what they show, and only new ones are bound.
    void growTo(int count);
    int count() const { return m_count; }
    // Cards with an actions row use taller cells.
    void setWithActions(bool withActions);
    // Space around the grid (the page's scroll insets).
    void setPadding(const QMargins &padding);
    // Binds every card in view again (the data behind them changed).
    void refresh();

    CatalogGridSpec spec() const;
    int columns() const { return spec().columns; }
    // The card showing an index, when it is in view.
    CatalogBookCard *cardAt(int index) const { return m_active.value(index); }
    // How many card widgets exist (in view plus recycled ones).
    int cardWidgetCount() const { return int(m_active.size() + m_spare.size()); }
    // Scrolls so the index is in view.
    void ensureVisible(int index);

    // For a grid inside a page that scrolls as a whole: the view takes the
    // height of all its cards (no scroll bar of its own) and builds only the
    // cards in the part of it the page shows. The page calls
    // placeVisibleCards() when it scrolls.
    void setFollowsPageScroll(bool follows);
    bool followsPageScroll() const { return m_followsPage; }
    void placeVisibleCards() { place(); }
    bool hasHeightForWidth() const override { return m_followsPage; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void relayout();
    void place();
    QRect cellRect(int index, const CatalogGridSpec &spec, QSize cell) const;
    int innerWidth() const;

    Binder m_binder;
    int m_count = 0;
    bool m_withActions = false;
    QMargins m_padding{16, 16, 16, 16};
    QHash<int, CatalogBookCard *> m_active;
    QList<CatalogBookCard *> m_spare;
    QPointer<QWidget> m_watchedWindow;
    int m_columns = 0;
    // The row height and top padding the cards were last laid out with: a
    // change of cell size keeps the row at the top of the view there.
    int m_rowHeight = 0;
    int m_laidOutTop = 0;
    bool m_relayingOut = false;
    // The width the page's layout last took this view's size hints at.
    int m_hintWidth = -1;
    bool m_followsPage = false;
    // The last placing found the grid out of the page's sight (under a
    // cover): the next paint of its viewport places the cards once.
    bool m_outOfSight = false;
    bool m_placeQueued = false;
};

} // namespace kiru
