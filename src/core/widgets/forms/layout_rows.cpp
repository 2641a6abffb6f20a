/*
 * Helpers for row lists kept in a layout: emptying one, collecting its tiles, and showing fresh
 * rows before the list is measured.
 */
#include "core/widgets/forms/layout_rows.h"

#include <QLayout>
#include <QWidget>

#include "core/widgets/forms/tile_button.h"

namespace kiru {

void clearLayout(QLayout *layout)
{
    // Each takeAt(0) moves the remaining items down, so the loop ends at the null an empty layout
    // returns.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        // takeAt hands the item to the caller; deleting it does not delete the widget.
        delete item;
    }
}

QList<QWidget *> tileButtonsIn(const QLayout *layout)
{
    QList<QWidget *> tiles;
    for (int i = 0; i < layout->count(); ++i) {
        if (auto *tile = qobject_cast<TileButton *>(layout->itemAt(i)->widget()))
            tiles.append(tile);
    }
    return tiles;
}

void showLaidOutWidgets(QLayout *layout)
{
    for (int i = 0; i < layout->count(); ++i) {
        // The attribute marks widgets that were shown or hidden by an explicit call, so a row
        // hidden on purpose stays hidden.
        if (QWidget *widget = layout->itemAt(i)->widget();
            widget && !widget->isVisible() && !widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
            widget->show();
    }
}

} // namespace kiru
