/*
 * Asks the user before a block and sends the request only after a yes. The dialog's answer comes
 * first, then the check that the context is still alive, then the request. It goes through
 * moderationOutcome(), so a failure arrives here as text to show, not as an exception.
 */
#include "features/moderation/presentation/menu/block_user_confirmation.h"

#include <QPointer>
#include <QWidget>
#include <memory>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/widgets/forms/confirm_dialog.h"
#include "core/widgets/snack_bar.h"
#include "features/moderation/data/datasources/moderation_remote_data_source.h"
#include "features/moderation/presentation/moderation_outcome.h"

namespace kiru {

QString blockUserQuestion(const std::optional<QString> &userName)
{
    QString name = userName ? userName->trimmed() : QString();
    // A name of blanks alone is empty once trimmed, so the question starts "Block this user?".
    if (name.isEmpty())
        name = QStringLiteral("this user");
    return QStringLiteral("Block ") + name +
           QStringLiteral("?\n\nYou will no longer exchange messages, and neither of you will see the other's "
                          "listings or posts. You can undo this from Blocked users in your profile.");
}

QCoro::Task<bool> confirmAndBlockUser(QWidget *context, std::optional<QString> userName, int userId)
{
    // An id of 0 or below names nobody, so not even the dialog opens.
    if (userId <= 0)
        co_return false;
    const QPointer<QWidget> guard(context);
    ConfirmDialogOptions question;
    question.objectName = QStringLiteral("blockUserDialog");
    question.title = QStringLiteral("Block user");
    question.message = blockUserQuestion(userName);
    question.cancelLabel = QStringLiteral("Cancel");
    question.cancelObjectName = QStringLiteral("blockCancel");
    question.confirmLabel = QStringLiteral("Block");
    question.destructive = true;
    const bool confirmed = co_await askToConfirm(context, question);
    if (!confirmed || !guard)
        co_return false;

    const std::shared_ptr<ModerationRemoteDataSource> source = appServices().get<ModerationRemoteDataSource>();
    const ModerationOutcome outcome = co_await moderationOutcome(source->blockUser(userId));
    // The context can also vanish during the request; the caller still gets the result, just
    // without a snack bar.
    if (guard)
        showSnackBar(guard, outcome.text);
    co_return outcome.succeeded;
}

} // namespace kiru
