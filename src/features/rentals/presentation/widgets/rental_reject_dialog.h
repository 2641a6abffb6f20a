#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/widgets/forms/card_dialog.h"

class QPushButton;

namespace kiru {

class KiruTextField;

// Asks whether to reject a rental request, with an optional reason.
class RentalRejectDialog : public CardDialog {
    Q_OBJECT
public:
    explicit RentalRejectDialog(QWidget *window);

    KiruTextField *reasonField() const { return m_reason; }
    QPushButton *rejectButton() const { return m_reject; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    KiruTextField *m_reason = nullptr;
    QPushButton *m_reject = nullptr;
    QPushButton *m_cancel = nullptr;
};

// Shows the question over the window of `context`: the reason typed,
// trimmed (possibly empty), when the user pressed "Reject"; none for
// anything else (Cancel, Esc, a click outside, the window going away).
QCoro::Task<std::optional<QString>> askToRejectRental(QWidget *context);

} // namespace kiru
