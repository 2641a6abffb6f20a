/*
 * Gives a widget's preferred size from its layout, with the height that its actual width needs
 * once it has been resized.
 */
#include "core/widgets/placed_size_hint.h"

#include <QLayout>

namespace kiru {

QSize placedSizeHint(const QWidget &widget)
{
    QLayout *layout = widget.layout();
    if (!layout)
        return widget.QWidget::sizeHint();
    const QMargins margins = widget.contentsMargins();
    QSize hint = layout->sizeHint() + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    // The total height already includes the widget's margins.
    if (widget.testAttribute(Qt::WA_Resized) && layout->hasHeightForWidth())
        hint.setHeight(layout->totalHeightForWidth(widget.width()));
    return hint;
}

} // namespace kiru
