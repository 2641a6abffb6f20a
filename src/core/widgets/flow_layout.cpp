/*
 * Wraps items into rows, with one routine both measuring and placing, so the height reported for a
 * width follows the same wrapping as the final geometry. The layout owns its items until they are
 * taken out.
 */
#include "core/widgets/flow_layout.h"

#include <QWidget>

namespace kiru {

FlowLayout::FlowLayout(QWidget *parent, int spacing, int runSpacing)
    : QLayout(parent), m_spacing(spacing), m_runSpacing(runSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

QSize FlowLayout::minimumSize() const
{
    // Wide enough for the widest single item, since rows can wrap down to one item each.
    QSize size;
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect &rect, bool apply) const
{
    const QMargins m = contentsMargins();
    const QRect area = rect.marginsRemoved(m);
    int x = area.x();
    int y = area.y();
    int runHeight = 0;
    // The items of the current run with their x, placed once the run is full.
    QList<QPair<QLayoutItem *, int>> run;
    const auto placeRun = [&] {
        if (!apply || run.isEmpty())
            return;
        // x stands one gap past the last item: with area.x() 0, width 100, spacing 8 and items of
        // 30 and 40, x is 86, used 78 and the shift 11.
        const int used = x - m_spacing - area.x();
        const int shift = m_centred ? qMax(0, (area.width() - used) / 2) : 0;
        for (const auto &[item, left] : std::as_const(run))
            item->setGeometry(QRect(QPoint(left + shift, y), item->sizeHint()));
        run.clear();
    };
    for (QLayoutItem *item : m_items) {
        if (item->widget() && item->widget()->isHidden())
            continue;
        const QSize hint = item->sizeHint();
        // A run's first item never wraps, so one wider than the area leaves no empty run before
        // it. QRect::right() is x + width - 1, hence the + 1.
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            // Must come before x and y move on, as it reads both.
            placeRun();
            x = area.x();
            y += runHeight + m_runSpacing;
            runHeight = 0;
        }
        run.append({item, x});
        x += hint.width() + m_spacing;
        runHeight = qMax(runHeight, hint.height());
    }
    placeRun();
    return y + runHeight - rect.y() + m.bottom();
}

} // namespace kiru
