#pragma once

#include <QWidget>
#include <memory>

#include "features/wallet/presentation/states/wallet_deposit_bloc.h"

namespace kiru {

class PaymentProofForm;

// A deposit with its payment proof: the accounts to pay to (added when they
// arrive) and the kit's payment-proof form. Closes with true once the web
// service accepted the deposit; any other way out gives no result. Takes no
// arguments, so any page may push it to have the balance topped up.
class WalletDepositPage : public QWidget {
    Q_OBJECT
public:
    explicit WalletDepositPage(QWidget *parent = nullptr);
    ~WalletDepositPage() override;

    WalletDepositBloc &bloc() const { return *m_bloc; }
    PaymentProofForm *form() const { return m_form; }

private:
    void render();

    std::shared_ptr<WalletDepositBloc> m_bloc;
    PaymentProofForm *m_form = nullptr;
};

} // namespace kiru
