#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

class QWidget;

namespace kiru {

struct ConfirmDialogOptions {
    QString objectName{};
    QString title{};
    QString message{};
    QString cancelLabel{};
    QString cancelObjectName{};
    QString confirmLabel{};
    // A confirmation that destroys something is a filled red button.
    bool destructive = false;
};

// Asks a yes-or-no question in a card over the dimmed window that holds
// `context`. True only when the user pressed the confirm button; the cancel
// button, Esc, a click outside the card, or the window going away all answer
// false. Enter takes the safe answer.
QCoro::Task<bool> askToConfirm(QWidget *context, ConfirmDialogOptions options);

} // namespace kiru
