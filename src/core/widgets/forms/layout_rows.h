#pragma once

#include <QList>

class QLayout;
class QWidget;

namespace kiru {

// Removes every item of a layout; its widgets are deleted once control
// returns to the event loop (a click on one of them may still be running).
void clearLayout(QLayout *layout);

// The tiles (row buttons) of a list layout, in order.
QList<QWidget *> tileButtonsIn(const QLayout *layout);

// Shows the widgets just added to a layout of a visible parent at once, so
// the layout's size hint counts them before it is used to size a list.
void showLaidOutWidgets(QLayout *layout);

} // namespace kiru
