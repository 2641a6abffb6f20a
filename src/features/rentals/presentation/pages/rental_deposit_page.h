#pragma once

#include <QWidget>
#include <memory>

#include "features/rentals/domain/entities/rental_entities.h"

namespace kiru {

class KiruTextField;
class PaymentProofForm;
class RentalDetailBloc;

// The second half of a rental request: the refundable deposit (the book's
// value) paid to the owner's accounts, the payment proof, a contact phone
// and a message to the owner. The request goes through the detail page's
// state holder, which this page uses without owning it; the form closes the
// page with true once the request went through.
class RentalDepositPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kContactPhoneMaxLength = 20;

    RentalDepositPage(RentalDetailEntity rental, std::shared_ptr<RentalDetailBloc> bloc, QWidget *parent = nullptr);

    PaymentProofForm *form() const { return m_form; }
    KiruTextField *phoneField() const { return m_phone; }
    KiruTextField *messageField() const { return m_message; }
    // The book's value, or 0 when the offer has none.
    double deposit() const { return m_rental.bookValue.value_or(0); }

private:
    QWidget *depositCard() const;

    RentalDetailEntity m_rental;
    KiruTextField *m_phone = nullptr;
    KiruTextField *m_message = nullptr;
    PaymentProofForm *m_form = nullptr;
};

} // namespace kiru
