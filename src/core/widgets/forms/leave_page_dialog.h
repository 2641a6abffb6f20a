#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

class QWidget;

namespace kiru {

// Asks "Leave page?" with the message, over the window that holds `context`,
// with the buttons "Stay" and the confirm label. True only when the user
// pressed the confirm button; Stay, Esc, a click outside the dialog, or the
// window going away all answer false.
QCoro::Task<bool> confirmDiscardChanges(QWidget *context, QString confirmLabel, QString message);

} // namespace kiru
