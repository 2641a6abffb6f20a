/*
 * Fills in the fixed wording and object names of the leave question and returns askToConfirm's
 * task unchanged, so the answer is whatever that dialog yields.
 */
#include "core/widgets/forms/leave_page_dialog.h"

#include "core/widgets/forms/confirm_dialog.h"

namespace kiru {

QCoro::Task<bool> confirmDiscardChanges(QWidget *context, QString confirmLabel, QString message)
{
    ConfirmDialogOptions options;
    options.objectName = QStringLiteral("leavePageDialog");
    options.title = QStringLiteral("Leave page?");
    options.message = message;
    options.cancelLabel = QStringLiteral("Stay");
    options.cancelObjectName = QStringLiteral("stayButton");
    options.confirmLabel = confirmLabel;
    return askToConfirm(context, std::move(options));
}

} // namespace kiru
