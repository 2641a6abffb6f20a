/*
 * Builds a two-button card and turns its outcome into a bool that a coroutine can await.
 * askToConfirm() creates the dialog for the context's window, waits until it closes and then
 * disposes of it. The buttons only end the dialog as accepted or rejected; the accepted result
 * alone becomes true.
 */
#include "core/widgets/forms/confirm_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>

#include "core/platform/dialog_answer.h"
#include "core/theme/app_colors.h"
#include "core/widgets/forms/card_dialog.h"

namespace kiru {

namespace {

// The yes-or-no card; Enter takes the safe answer.
class ConfirmDialog : public CardDialog {
    Q_OBJECT
public:
    ConfirmDialog(QWidget *window, const ConfirmDialogOptions &options)
        : CardDialog(window, options.title, options.message)
    {
        setObjectName(options.objectName);
        auto *stay = textButton(options.cancelLabel, options.cancelObjectName);
        auto *confirm = textButton(options.confirmLabel, QStringLiteral("confirmButton"));
        if (options.destructive) {
            // An invalid QVariant removes the property that textButton() set, so the confirm
            // button is no longer marked as a text button. The style below selects by object name
            // and depends on the name "confirmButton".
            confirm->setProperty("kiruVariant", QVariant());
            confirm->setStyleSheet(QStringLiteral("QPushButton#confirmButton { background: %1; color: white; border: "
                                                  "none; border-radius: 10px; padding: 8px 16px; font-weight: 600; }")
                                       .arg(AppColors::color(AppColors::kErrorRed).name()));
        }
        buttonRow()->addWidget(stay);
        buttonRow()->addWidget(confirm);

        connect(stay, &QPushButton::clicked, this, &QDialog::reject);
        connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
        // Enter keeps the user's input: the safe answer is the default.
        stay->setDefault(true);
        stay->setFocus();
    }

private:
    QPushButton *textButton(const QString &label, const QString &name)
    {
        auto *button = new QPushButton(label, card());
        button->setObjectName(name);
        button->setProperty("kiruVariant", QStringLiteral("text"));
        button->setCursor(Qt::PointingHandCursor);
        return button;
    }
};

} // namespace

QCoro::Task<bool> askToConfirm(QWidget *context, ConfirmDialogOptions options)
{
    QWidget *window = context ? context->window() : nullptr;
    // Without a context there is no window to cover, so the question counts as declined.
    if (!window)
        co_return false;
    QPointer<ConfirmDialog> dialog = new ConfirmDialog(window, options);
    const int result = co_await openAndAwait(dialog.data());
    // The dialog may already be gone after the wait, for instance together with its window; the
    // guarded pointer is null then and there is nothing left to delete.
    if (dialog)
        dialog->deleteLater();
    co_return result == QDialog::Accepted;
}

} // namespace kiru

#include "confirm_dialog.moc"
