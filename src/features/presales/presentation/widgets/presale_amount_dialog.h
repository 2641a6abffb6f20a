#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/widgets/forms/card_dialog.h"

class QPushButton;

namespace kiru {

class KiruTextField;

// What a confirmed payout dialog gives: the amount and the notes (none when
// blank).
struct PresalePayoutRequest {
    double amount = 0.0;
    std::optional<QString> notes;
};

// The amount rule of a payout: a price above 0 that does not exceed
// `maximum` (the unrounded figure; the maximum itself passes).
std::optional<QString> presalePayoutAmountProblem(const QString &text, double maximum);

// A payout request: the title, "Maximum available: ETB …", the amount (filled
// with the maximum when there is one) and optional notes. "Submit" closes it
// only with an amount the rule accepts. The maximum offered is the true one
// rounded down to whole cents.
class PresaleAmountDialog : public CardDialog {
    Q_OBJECT
public:
    PresaleAmountDialog(QWidget *window, const QString &title, double trueMaximum);

    KiruTextField *amountField() const { return m_amount; }
    KiruTextField *notesField() const { return m_notes; }
    QPushButton *submitButton() const { return m_submit; }
    QPushButton *cancelButton() const { return m_cancel; }
    PresalePayoutRequest request() const;

private:
    void submit();

    double m_maximum;
    KiruTextField *m_amount = nullptr;
    KiruTextField *m_notes = nullptr;
    QPushButton *m_submit = nullptr;
    QPushButton *m_cancel = nullptr;
};

// Shows the dialog over the window of `context`; the request when the user
// pressed "Submit", else none (Cancel, Esc, the window gone).
QCoro::Task<std::optional<PresalePayoutRequest>> askForPayout(QWidget *context, QString title, double maximum);

} // namespace kiru
