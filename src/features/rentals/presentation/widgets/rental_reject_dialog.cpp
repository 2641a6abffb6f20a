/*
 * Asks for confirmation before a rental request is rejected, and collects an optional reason. The
 * dialog adds a text field and two buttons to the card it inherits. The coroutine
 * askToRejectRental opens it, waits for the answer, reads the field and only then disposes of the
 * dialog.
 */
#include "features/rentals/presentation/widgets/rental_reject_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/platform/dialog_answer.h"
#include "core/theme/app_colors.h"
#include "core/widgets/forms/kiru_text_field.h"

namespace kiru {

RentalRejectDialog::RentalRejectDialog(QWidget *window)
    : CardDialog(window, QStringLiteral("Reject request?"), QString(), 440)
{
    setObjectName(QStringLiteral("rentalRejectDialog"));
    m_reason = new KiruTextField({.label = QStringLiteral("Reason (optional)"), .maxLines = 3}, card());
    m_reason->setObjectName(QStringLiteral("rentalRejectReason"));
    m_reason->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // In place of the message, above the buttons.
    auto *column = static_cast<QVBoxLayout *>(card()->layout());
    if (QWidget *message = card()->findChild<QWidget *>(QStringLiteral("dialogMessage")))
        message->hide();
    // Inserts before the last item of the column, which has to be the button row: with three items
    // the field gets index 2.
    column->insertWidget(column->count() - 1, m_reason);

    m_cancel = new QPushButton(QStringLiteral("Cancel"), card());
    m_cancel->setObjectName(QStringLiteral("rentalRejectCancel"));
    m_cancel->setProperty("kiruVariant", QStringLiteral("text"));
    m_cancel->setCursor(Qt::PointingHandCursor);
    m_reject = new QPushButton(QStringLiteral("Reject"), card());
    m_reject->setObjectName(QStringLiteral("rentalRejectConfirm"));
    m_reject->setCursor(Qt::PointingHandCursor);
    m_reject->setStyleSheet(QStringLiteral("QPushButton#rentalRejectConfirm { background: %1; color: white; border: "
                                           "none; border-radius: 10px; padding: 8px 16px; font-weight: 600; }")
                                .arg(AppColors::color(AppColors::kErrorRed).name()));
    buttonRow()->addWidget(m_cancel);
    buttonRow()->addWidget(m_reject);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Pressing "Reject" accepts the dialog, since it confirms the question; QDialog::reject
    // belongs to Cancel.
    connect(m_reject, &QPushButton::clicked, this, &QDialog::accept);
    m_reason->setFocus();
}

// Without a context there is no window to ask over, and the answer is none. The context is used
// only before the wait, so it may go away meanwhile.
QCoro::Task<std::optional<QString>> askToRejectRental(QWidget *context)
{
    QWidget *window = context ? context->window() : nullptr;
    if (!window)
        co_return std::nullopt;
    // A QPointer turns null if the dialog is destroyed during the wait, which the check below
    // depends on.
    QPointer<RentalRejectDialog> dialog = new RentalRejectDialog(window);
    const int result = co_await openAndAwait(dialog.data());
    std::optional<QString> reason;
    if (dialog) {
        // A blank field still yields a reason, the empty text; only the lack of a value means "do
        // not reject".
        if (result == QDialog::Accepted)
            reason = dialog->reasonField()->text().trimmed();
        dialog->deleteLater();
    }
    co_return reason;
}

} // namespace kiru

#include "moc_rental_reject_dialog.cpp"
