#pragma once

#include <QJsonObject>
#include <QWidget>
#include <memory>
#include <optional>

#include "features/delivery/domain/entities/delivery_enquiry_entity.h"

namespace kiru {

class DeliveryBloc;
class PaymentProofForm;

// Pays a quoted enquiry: the quote without and with delivery, the accounts
// to pay to and the kit's payment-proof form for the fixed amount. The proof
// goes through the delivery page's state holder, which this page uses
// without owning it; the form closes the page with true once it was accepted.
class DeliveryPaymentPage : public QWidget {
    Q_OBJECT
public:
    DeliveryPaymentPage(DeliveryEnquiryEntity enquiry, std::shared_ptr<DeliveryBloc> bloc,
                        std::optional<QJsonObject> paymentInfo, QWidget *parent = nullptr);

    PaymentProofForm *form() const { return m_form; }
    const DeliveryEnquiryEntity &enquiry() const { return m_enquiry; }
    // What the form is asked to collect: the quote plus the fee.
    double amount() const { return m_enquiry.totalWithDelivery(); }

private:
    QWidget *quoteCard() const;

    DeliveryEnquiryEntity m_enquiry;
    PaymentProofForm *m_form = nullptr;
};

} // namespace kiru
