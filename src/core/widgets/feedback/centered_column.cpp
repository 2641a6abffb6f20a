#include "core/widgets/feedback/centered_column.h"

#include <QBoxLayout>
#include <QWidget>

namespace kiru {

void addCentredText(QBoxLayout *column, QWidget *text, int maxWidth)
{
    text->setMaximumWidth(maxWidth);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    row->addWidget(text, 100);
    row->addStretch();
    column->addLayout(row);
}

} // namespace kiru
