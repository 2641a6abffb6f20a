#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <variant>

#include "core/state/state_holder.h"
#include "core/utils/money.h"

namespace kiru {

class ProcessPresalePaymentUseCase;
class WalletRepository;

enum class PresalePayStatus { initial, loading, ready, paying, paid, failure };

struct PresalePayState {
    PresalePayStatus status = PresalePayStatus::initial;
    double balance = 0.0;  // the wallet balance last read
    double required = 0.0; // what the balance is compared with
    std::optional<QString> errorMessage;

    // A new status; balance and required stay unless given, the message is
    // the one given.
    PresalePayState copyWith(PresalePayStatus next, std::optional<double> nextBalance = std::nullopt,
                             std::optional<double> nextRequired = std::nullopt,
                             std::optional<QString> message = std::nullopt) const;
    // Whether the balance covers the amount (never with a number undefined).
    bool covers() const { return moneyCovers(balance, required); }

    bool operator==(const PresalePayState &) const = default;
};

struct PresalePayBalanceCheckRequested {
    double required = 0.0;
    bool operator==(const PresalePayBalanceCheckRequested &) const = default;
};

struct PresalePayConfirmRequested {
    int orderId = 0;
    bool operator==(const PresalePayConfirmRequested &) const = default;
};

using PresalePayEvent = std::variant<PresalePayBalanceCheckRequested, PresalePayConfirmRequested>;

// Pays one presale order from the wallet: reads the balance against the
// amount due, and asks the web service to move the money.
class PresalePayBloc : public Bloc<PresalePayEvent, PresalePayState> {
public:
    PresalePayBloc(std::shared_ptr<WalletRepository> wallet, std::shared_ptr<ProcessPresalePaymentUseCase> pay);

protected:
    void handle(PresalePayEvent event) override;

private:
    QCoro::Task<> checkBalance(double required);
    QCoro::Task<> confirm(int orderId);

    std::shared_ptr<WalletRepository> m_wallet;
    std::shared_ptr<ProcessPresalePaymentUseCase> m_pay;
};

} // namespace kiru
