#include "features/lottery/presentation/widgets/batched_column.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

namespace kiru {

BatchedColumn::BatchedColumn(ScrollColumn list, int count, std::function<QWidget *(int)> build, int batch)
    : QObject(list.scroll), m_list(list), m_count(count), m_build(std::move(build)), m_batch(std::max(1, batch))
{
    m_list.column->addStretch();
    QScrollBar *bar = m_list.scroll->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this](int value) {
        const QScrollBar *scroll = m_list.scroll->verticalScrollBar();
        if (value >= scroll->maximum() - m_list.scroll->viewport()->height())
            addMore();
    });
    // A batch that does not fill the view asks for the next one (a range of
    // 0 also comes before the tiles have their heights: the content says).
    connect(bar, &QScrollBar::rangeChanged, this, [this](int, int maximum) {
        if (maximum == 0 && m_list.content->sizeHint().height() <= m_list.scroll->viewport()->height())
            addMore();
    });
    addMore();
}

void BatchedColumn::addMore()
{
    if (m_built >= m_count)
        return;
    const int end = std::min(m_count, m_built + m_batch);
    for (int i = m_built; i < end; ++i) {
        QWidget *tile = m_build(i);
        // Before the closing stretch.
        m_list.column->insertWidget(m_list.column->count() - 1, tile);
        if (m_list.scroll->isVisible())
            tile->show();
    }
    m_built = end;
}

} // namespace kiru

#include "moc_batched_column.cpp"
