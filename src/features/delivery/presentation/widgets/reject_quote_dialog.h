#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/widgets/forms/card_dialog.h"
#include "features/delivery/domain/entities/delivery_enquiry_entity.h"

class QPushButton;

namespace kiru {

class KiruTextField;

// The user's answer to the decline question: whether to decline, and the
// reason, trimmed (none when it is blank).
struct RejectQuoteAnswer {
    bool decline = false;
    std::optional<QString> reason{};
};

// Asks whether to decline an enquiry's quote, with an optional reason.
class RejectQuoteDialog : public CardDialog {
    Q_OBJECT
public:
    RejectQuoteDialog(QWidget *window, const DeliveryEnquiryEntity &enquiry);

    KiruTextField *reasonField() const { return m_reason; }
    QPushButton *declineButton() const { return m_decline; }
    QPushButton *cancelButton() const { return m_cancel; }
    RejectQuoteAnswer answer() const;

private:
    KiruTextField *m_reason = nullptr;
    QPushButton *m_decline = nullptr;
    QPushButton *m_cancel = nullptr;
};

// Shows the dialog over the window of `context` and waits for the answer;
// anything but "Decline Quote" (Cancel, Esc, a click outside) declines nothing.
QCoro::Task<RejectQuoteAnswer> askToRejectQuote(QWidget *context, DeliveryEnquiryEntity enquiry);

} // namespace kiru
