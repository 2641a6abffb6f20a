#pragma once

#include <QPointer>
#include <memory>
#include <optional>

#include "core/widgets/forms/account_page_scaffold.h"
#include "features/presales/domain/entities/presale_entities.h"
#include "features/presales/presentation/widgets/presale_order_form.h"

namespace kiru {

class ConfirmPopScope;
class ModerationMenuButton;
class PresaleDetailBloc;
class PresaleTermsBloc;
class StatusBody;

// One presale campaign for a buyer: the book, its prices and expected date,
// and while the campaign is open the order form. "Place order" has the buyer
// terms accepted (on the first attempt always), places the order and gives
// way to the payment page for the amount submitted. Leaving with anything
// entered, or while the order is placed, asks first.
class PresaleDetailPage : public AccountPageScaffold {
    Q_OBJECT
public:
    explicit PresaleDetailPage(int presaleId, QWidget *parent = nullptr);
    ~PresaleDetailPage() override;

    int presaleId() const { return m_presaleId; }
    PresaleDetailBloc &bloc() const { return *m_bloc; }
    // Null until the first order attempt.
    PresaleTermsBloc *termsBloc() const { return m_terms.get(); }
    ConfirmPopScope *guard() const { return m_guard; }
    ModerationMenuButton *moderationButton() const { return m_moderation; }
    // The order form while the loaded campaign is open; null otherwise.
    PresaleOrderForm *orderForm() const { return m_form.data(); }
    bool isDirty() const;

    // Whether a campaign takes orders: active and not yet full.
    static bool isOpen(const PresaleEntity &presale);

private:
    QWidget *buildContent(const PresaleEntity &presale);
    void render();
    void refreshGuard();
    void submit();
    void followTerms();
    void placeOrder();
    std::shared_ptr<PresaleTermsBloc> terms();

    int m_presaleId;
    std::shared_ptr<PresaleDetailBloc> m_bloc;
    std::shared_ptr<PresaleTermsBloc> m_terms;
    ConfirmPopScope *m_guard;
    StatusBody *m_status;
    ModerationMenuButton *m_moderation;
    QPointer<QWidget> m_content;
    QPointer<PresaleOrderForm> m_form;
    std::optional<PresaleEntity> m_shown;
    bool m_awaitingTerms = false;
    int m_submittedQuantity = 1;
    bool m_replaced = false;
};

} // namespace kiru
