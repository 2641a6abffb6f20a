/*
 * Keeps a scrolling grid filled by working out from the scroll position which indices are near the
 * view and moving a pool of cards onto them. setCount, setPadding, resizing and showing run
 * updateRange, which sizes the scroll bar, and then placeCards, which recycles, binds and
 * positions; scrolling runs placeCards alone. Both take their geometry from columns, cardWidth and
 * rowHeight, so range and positions agree. A card in m_shown is not bound again while it stays
 * there, so changed data has to come in through setCount.
 */
#include "features/events/presentation/widgets/event_card_grid.h"

#include <QResizeEvent>
#include <QScrollBar>

#include "features/events/presentation/widgets/event_list_card.h"

namespace kiru {

EventCardGrid::EventCardGrid(Binder binder, QWidget *parent) : QAbstractScrollArea(parent), m_binder(std::move(binder))
{
    setObjectName(QStringLiteral("eventCardGrid"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(40);
    setFocusPolicy(Qt::NoFocus);
}

void EventCardGrid::setCount(int count)
{
    m_count = qMax(0, count);
    // Every card shown may now stand for another event.
    for (EventListCard *card : std::as_const(m_shown)) {
        card->hide();
        m_spare.append(card);
    }
    m_shown.clear();
    updateRange();
    placeCards();
}

void EventCardGrid::setPadding(const QMargins &padding)
{
    m_padding = padding;
    updateRange();
    placeCards();
}

int EventCardGrid::columns() const
{
    const int inner = viewport()->width() - m_padding.left() - m_padding.right();
    // A row of n cards has n - 1 gaps, so one gap is added to the width before dividing: a
    // viewport of 1000 less 16 + 16 leaves 968, and 980 / 272 gives 3 columns.
    return qBound(1, (inner + kGap) / (kMinCardWidth + kGap), kMaxColumns);
}

int EventCardGrid::cardWidth() const
{
    const int inner = viewport()->width() - m_padding.left() - m_padding.right();
    const int perRow = columns();
    return qMax(1, (inner - (perRow - 1) * kGap) / perRow);
}

int EventCardGrid::rowHeight() const
{
    return EventListCard::heightForCardWidth(cardWidth()) + kGap;
}

void EventCardGrid::updateRange()
{
    // Rounds up, so 10 events in 3 columns take 4 rows. rowHeight includes a gap, hence the one
    // taken off after the last row.
    const int rows = (m_count + columns() - 1) / columns();
    const int content = m_padding.top() + rows * rowHeight() - (rows > 0 ? kGap : 0) + m_padding.bottom();
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, qMax(0, content - viewport()->height()));
}

void EventCardGrid::placeCards()
{
    // Nothing is built while hidden; showEvent places the cards later.
    if (!isVisible() || viewport()->width() <= 0)
        return;
    const int perRow = columns();
    const int width = cardWidth();
    const int step = rowHeight();
    const int top = verticalScrollBar()->value();
    // A row either side of the view, so a short scroll shows ready cards.
    const int firstRow = qMax(0, (top - m_padding.top()) / step - 1);
    const int lastRow = (top + viewport()->height() - m_padding.top()) / step + 1;
    const int first = firstRow * perRow;
    const int last = qMin(m_count - 1, (lastRow + 1) * perRow - 1);

    // Cards out of range go to m_spare first, so the loop below can reuse them before creating new
    // ones.
    for (auto it = m_shown.begin(); it != m_shown.end();) {
        if (it.key() < first || it.key() > last) {
            it.value()->hide();
            m_spare.append(it.value());
            it = m_shown.erase(it);
        } else {
            ++it;
        }
    }
    for (int index = first; index <= last; ++index) {
        EventListCard *card = m_shown.value(index);
        if (!card) {
            card = m_spare.isEmpty() ? new EventListCard(viewport()) : m_spare.takeLast();
            m_binder(*card, index);
            m_shown.insert(index, card);
        }
        const int row = index / perRow;
        const int column = index % perRow;
        card->setGeometry(m_padding.left() + column * (width + kGap), m_padding.top() + row * step - top, width,
                          step - kGap);
        card->show();
    }
}

void EventCardGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateRange();
    placeCards();
}

void EventCardGrid::scrollContentsBy(int, int)
{
    placeCards();
}

void EventCardGrid::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    updateRange();
    placeCards();
}

} // namespace kiru

#include "moc_event_card_grid.cpp"
