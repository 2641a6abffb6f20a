#include "core/widgets/catalog/catalog_grid_view.h"

#include <QEvent>
#include <QResizeEvent>
#include <QScrollBar>

#include "core/widgets/catalog/catalog_book_card.h"

namespace kiru {

CatalogGridView::CatalogGridView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("catalogGrid"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(40);
    // Its cards take the focus; the keys they leave unused still scroll it.
    setFocusPolicy(Qt::NoFocus);
}

void CatalogGridView::setBinder(Binder binder)
{
    m_binder = std::move(binder);
    refresh();
}

void CatalogGridView::setCount(int count)
{
    m_count = qMax(0, count);
    // Every card in view may now stand for something else.
    for (CatalogBookCard *card : std::as_const(m_active)) {
        card->hide();
        m_spare.append(card);
    }
    m_active.clear();
    relayout();
}

void CatalogGridView::growTo(int count)
{
    if (count < m_count) {
        setCount(count);
        return;
    }
    m_count = count;
    relayout();
}

void CatalogGridView::setWithActions(bool withActions)
{
    m_withActions = withActions;
    relayout();
}

void CatalogGridView::setPadding(const QMargins &padding)
{
    m_padding = padding;
    relayout();
}

void CatalogGridView::refresh()
{
    if (!m_binder)
        return;
    for (auto it = m_active.begin(); it != m_active.end(); ++it)
        m_binder(*it.value(), it.key());
}

CatalogGridSpec CatalogGridView::spec() const
{
    return catalogBookGridDelegate(this, m_withActions);
}

int CatalogGridView::innerWidth() const
{
    return qMax(0, viewport()->width() - m_padding.left() - m_padding.right());
}

QRect CatalogGridView::cellRect(int index, const CatalogGridSpec &grid, QSize cell) const
{
    const int column = index % grid.columns;
    const int row = index / grid.columns;
    return QRect(m_padding.left() + column * (cell.width() + grid.spacing),
                 m_padding.top() + row * (cell.height() + grid.spacing), cell.width(), cell.height());
}

void CatalogGridView::setFollowsPageScroll(bool follows)
{
    m_followsPage = follows;
    setVerticalScrollBarPolicy(follows ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    QSizePolicy policy(QSizePolicy::Preferred, follows ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    policy.setHeightForWidth(follows);
    setSizePolicy(policy);
    relayout();
}

int CatalogGridView::heightForWidth(int width) const
{
    const int inner = qMax(0, width - m_padding.left() - m_padding.right());
    return m_padding.top() + spec().contentHeight(inner, m_count) + m_padding.bottom();
}

QSize CatalogGridView::sizeHint() const
{
    if (!m_followsPage)
        return QAbstractScrollArea::sizeHint();
    const int w = width() > 0 ? width() : 640;
    return QSize(w, heightForWidth(w));
}

void CatalogGridView::relayout()
{
    const CatalogGridSpec grid = spec();
    // The hints follow the width: the page's layout keeps them until told, and
    // a minimum height kept from another width leaves empty space under the
    // page's end (after a larger window went back to its size).
    if (m_followsPage && (grid.columns != m_columns || heightForWidth(width()) != height() || width() != m_hintWidth)) {
        m_hintWidth = width();
        updateGeometry();
    }
    const int rowHeight = grid.cellSize(innerWidth()).height() + grid.spacing;
    QScrollBar *bar = verticalScrollBar();
    // Cells of another size (a resize) keep the row at the top of the view
    // where it was: the user keeps the listings they were looking at, and
    // the cards in view stay bound to them instead of all being bound anew
    // for the rows the old scroll offset now falls on.
    int keptRow = -1;
    qreal keptFraction = 0;
    const int offset = bar->value() - m_laidOutTop;
    if (!m_followsPage && m_rowHeight > 0 && m_columns > 0 && offset > 0 &&
        (rowHeight != m_rowHeight || grid.columns != m_columns)) {
        keptRow = (offset / m_rowHeight) * m_columns / grid.columns;
        keptFraction = qreal(offset % m_rowHeight) / m_rowHeight;
    }
    m_columns = grid.columns;
    m_rowHeight = rowHeight;
    m_laidOutTop = m_padding.top();
    const int content = m_padding.top() + grid.contentHeight(innerWidth(), m_count) + m_padding.bottom();
    // The cards are placed once, at the end, not for the offsets the bar
    // passes through on the way.
    m_relayingOut = true;
    bar->setPageStep(viewport()->height());
    bar->setRange(0, qMax(0, content - viewport()->height()));
    if (keptRow >= 0)
        bar->setValue(m_padding.top() + keptRow * rowHeight + qRound(keptFraction * rowHeight));
    m_relayingOut = false;
    place();
}

void CatalogGridView::place()
{
    const CatalogGridSpec grid = spec();
    const QSize cell = grid.cellSize(innerWidth());
    const bool outOfSight = m_followsPage && viewport()->visibleRegion().isEmpty();
    m_outOfSight = outOfSight;
    if (m_count == 0 || cell.isEmpty() || outOfSight) {
        for (CatalogBookCard *card : std::as_const(m_active)) {
            card->hide();
            m_spare.append(card);
        }
        m_active.clear();
        return;
    }
    const int top = verticalScrollBar()->value();
    // Inside a scrolling page only the part the page shows counts.
    int shownTop = top;
    int shownHeight = viewport()->height();
    if (m_followsPage) {
        const QRect shown = viewport()->visibleRegion().boundingRect();
        shownTop = shown.top();
        shownHeight = shown.height();
    }
    const int rowHeight = cell.height() + grid.spacing;
    const int rows = (m_count + grid.columns - 1) / grid.columns;
    const int firstRow = qBound(0, (shownTop - m_padding.top()) / rowHeight - 1, rows - 1);
    const int lastRow = qBound(0, (shownTop + shownHeight - m_padding.top()) / rowHeight + 1, rows - 1);
    const int first = firstRow * grid.columns;
    const int last = qMin(m_count - 1, (lastRow + 1) * grid.columns - 1);

    // Cards that scrolled out of range go back to the spares first, so the
    // ones coming into view can reuse them.
    for (auto it = m_active.begin(); it != m_active.end();) {
        if (it.key() < first || it.key() > last) {
            it.value()->hide();
            m_spare.append(it.value());
            it = m_active.erase(it);
        } else {
            ++it;
        }
    }
    for (int index = first; index <= last; ++index) {
        CatalogBookCard *card = m_active.value(index);
        if (!card) {
            card = m_spare.isEmpty() ? new CatalogBookCard(viewport()) : m_spare.takeLast();
            m_active.insert(index, card);
            if (m_binder)
                m_binder(*card, index);
        }
        QRect box = cellRect(index, grid, cell).translated(0, -top);
        if (card->actions())
            box.setHeight(qMin(box.height(), card->naturalHeight(box.width())));
        card->setGeometry(box);
        card->show();
    }
}

void CatalogGridView::ensureVisible(int index)
{
    if (index < 0 || index >= m_count)
        return;
    const CatalogGridSpec grid = spec();
    const QRect box = cellRect(index, grid, grid.cellSize(innerWidth()));
    QScrollBar *bar = verticalScrollBar();
    if (box.top() < bar->value())
        bar->setValue(box.top() - m_padding.top());
    else if (box.bottom() > bar->value() + viewport()->height())
        bar->setValue(box.bottom() - viewport()->height() + m_padding.bottom());
}

void CatalogGridView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void CatalogGridView::scrollContentsBy(int, int)
{
    if (!m_relayingOut)
        place();
}

void CatalogGridView::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    // The columns follow the window's width, which can change without this
    // view changing size (a side panel taking the room).
    if (window() != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window();
        m_watchedWindow->installEventFilter(this);
    }
    relayout();
}

bool CatalogGridView::viewportEvent(QEvent *event)
{
    // Inside a page only the part the page shows holds cards, and a cover
    // over the page (the update check's page) leaves none. Its going away
    // brings the grid no event but this paint: the cards follow it.
    if (event->type() == QEvent::Paint && m_outOfSight && !m_placeQueued) {
        m_placeQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_placeQueued = false;
                place();
            },
            Qt::QueuedConnection);
    }
    return QAbstractScrollArea::viewportEvent(event);
}

bool CatalogGridView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::Resize && spec().columns != m_columns)
        relayout();
    return QAbstractScrollArea::eventFilter(watched, event);
}

} // namespace kiru

#include "moc_catalog_grid_view.cpp"
