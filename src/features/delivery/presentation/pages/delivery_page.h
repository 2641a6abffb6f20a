#pragma once

#include <QList>
#include <QPointer>
#include <memory>
#include <qcoro/qcorotask.h>

#include "core/widgets/forms/account_page_scaffold.h"
#include "features/delivery/domain/entities/delivery_enquiry_entity.h"

namespace kiru {

class DeliveryBloc;
class DeliveryEnquiryCard;
class StatusBody;

// "/delivery": the user's delivery enquiries with their status, quote and
// tracking, and the feature's three actions (request a delivery, pay a
// quote, decline it). Creates the one state holder the request form and the
// payment page share, and shows its messages for all three: green for a
// confirmation, red for a failure. F5 reloads the list.
class DeliveryPage : public AccountPageScaffold {
    Q_OBJECT
public:
    explicit DeliveryPage(QWidget *parent = nullptr);
    ~DeliveryPage() override;

    DeliveryBloc &bloc() const { return *m_bloc; }
    StatusBody *status() const { return m_status; }
    // The enquiry cards on show, in order.
    QList<DeliveryEnquiryCard *> cards() const;

    void reload();
    void openRequestForm();
    void openPaymentPage(const DeliveryEnquiryEntity &enquiry);
    QCoro::Task<> rejectQuote(DeliveryEnquiryEntity enquiry);

private:
    void render();
    void showMessages();
    QWidget *emptyView();

    std::shared_ptr<DeliveryBloc> m_bloc;
    StatusBody *m_status;
    QList<QPointer<DeliveryEnquiryCard>> m_cards;
    // What the body shows, so a state that changes nothing visible (a
    // message, the sending flag) keeps the list and its scroll position.
    std::optional<QList<DeliveryEnquiryEntity>> m_shown;
};

} // namespace kiru
