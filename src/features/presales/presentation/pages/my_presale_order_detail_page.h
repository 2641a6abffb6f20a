#pragma once

#include <QString>
#include <memory>

#include "core/widgets/forms/account_page_scaffold.h"
#include "core/widgets/forms/form_dirty_tracker.h"
#include "features/presales/domain/entities/presale_entities.h"

class QVBoxLayout;

namespace kiru {

class ConfirmPopScope;
class KiruDropdown;
class KiruTextField;
class PresaleActionButton;
class PresaleRefundBloc;

// The buyer's page for one presale order, shown as it was opened (nothing is
// loaded): the book, amounts, status, expected date and shipping details;
// "Pay now" while it is pending, the refund form once it is paid, or the
// banner of a refund already requested (which also takes the form's place
// once a request from here succeeds). Leaving with notes typed or another
// reason chosen, or while a refund is sent, asks first.
class MyPresaleOrderDetailPage : public AccountPageScaffold {
    Q_OBJECT
public:
    explicit MyPresaleOrderDetailPage(PresaleOrderEntity order, QWidget *parent = nullptr);
    ~MyPresaleOrderDetailPage() override;

    static constexpr const char *kDefaultReason = "delayed_publication";

    const PresaleOrderEntity &order() const { return m_order; }
    PresaleRefundBloc &bloc() const { return *m_bloc; }
    ConfirmPopScope *guard() const { return m_guard; }
    KiruDropdown *reasonField() const { return m_reason; }
    KiruTextField *notesField() const { return m_notes; }
    PresaleActionButton *refundButton() const { return m_refund; }
    PresaleActionButton *payButton() const { return m_pay; }
    QString chosenReason() const { return m_chosenReason; }
    bool isDirty() const;

private:
    QWidget *orderCard() const;
    QWidget *refundCard();
    QWidget *refundRequestedBanner() const;
    void showRefundRequested();
    void requestRefund();
    void follow();
    void refreshGuard();

    PresaleOrderEntity m_order;
    std::shared_ptr<PresaleRefundBloc> m_bloc;
    ConfirmPopScope *m_guard;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_refundCard = nullptr;
    KiruDropdown *m_reason = nullptr;
    KiruTextField *m_notes = nullptr;
    PresaleActionButton *m_refund = nullptr;
    PresaleActionButton *m_pay = nullptr;
    QString m_chosenReason = QString::fromLatin1(kDefaultReason);
    FormDirtyTracker m_dirty;
};

} // namespace kiru
