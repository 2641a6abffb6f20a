#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

#include "core/widgets/forms/account_page_scaffold.h"

class QLabel;

namespace kiru {

class ConfirmPopScope;
class FormHintBanner;
class PresaleActionButton;
class PresalePayBloc;
class StatusBody;

// Pays one presale order from the wallet: the order number, the amount due
// and the balance, green when it covers the amount. "Confirm & pay" moves the
// money and closes every page above the first page of the navigator; a short
// balance offers "Top up wallet", which opens the wallet's deposit page and
// reads the balance again on return. Leaving while paying asks first.
class PresalePayPage : public AccountPageScaffold {
    Q_OBJECT
public:
    PresalePayPage(int orderId, double amount, QWidget *parent = nullptr);
    ~PresalePayPage() override;

    // The wallet's deposit page, built by whoever knows it (the app's route
    // tables); without one "Top up wallet" only reads the balance again.
    static void setWalletDepositPageBuilder(std::function<QWidget *()> builder);

    int orderId() const { return m_orderId; }
    double amount() const { return m_amount; }
    PresalePayBloc &bloc() const { return *m_bloc; }
    ConfirmPopScope *guard() const { return m_guard; }
    PresaleActionButton *payButton() const { return m_pay; }
    PresaleActionButton *topUpButton() const { return m_topUp; }
    QLabel *balanceLabel() const { return m_balance; }

private:
    QWidget *buildContent();
    void render();
    QCoro::Task<> topUp();

    int m_orderId;
    double m_amount;
    std::shared_ptr<PresalePayBloc> m_bloc;
    ConfirmPopScope *m_guard;
    StatusBody *m_status;
    QPointer<QWidget> m_content;
    QLabel *m_balance = nullptr;
    FormHintBanner *m_banner = nullptr;
    QLabel *m_bannerText = nullptr;
    PresaleActionButton *m_pay = nullptr;
    PresaleActionButton *m_topUp = nullptr;
    bool m_finished = false;
};

} // namespace kiru
