#pragma once

#include <QFrame>

#include "features/delivery/domain/entities/delivery_enquiry_entity.h"

namespace kiru {

// Money as the delivery pages show it: the currency, a blank and the amount
// with two decimals ("ETB 450.00").
QString deliveryMoneyText(const QString &currency, double amount);

// One enquiry of the delivery list: its number and status, the destination,
// the books, the quote with the tracking details, the staff's note and the
// date. A quoted enquiry with a price offers paying and declining.
class DeliveryEnquiryCard : public QFrame {
    Q_OBJECT
public:
    explicit DeliveryEnquiryCard(DeliveryEnquiryEntity enquiry, QWidget *parent = nullptr);

    const DeliveryEnquiryEntity &enquiry() const { return m_enquiry; }
    // Whether the card offers "Pay & Accept" and "Reject Offer".
    static bool offersQuoteActions(const DeliveryEnquiryEntity &enquiry);

Q_SIGNALS:
    void payRequested();
    void rejectRequested();

private:
    QWidget *bookLine(const DeliveryEnquiryBookEntity &book) const;
    QWidget *quoteBox();

    DeliveryEnquiryEntity m_enquiry;
};

} // namespace kiru
