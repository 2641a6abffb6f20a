#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <variant>

#include "core/state/state_holder.h"
#include "features/wallet/domain/entities/wallet_deposit_params.h"
#include "features/wallet/domain/entities/wallet_entities.h"

namespace kiru {

class GetWalletPaymentInfoUseCase;
class SubmitWalletDepositUseCase;

enum class WalletDepositStatus { Initial, Loading, Success, Failure };

struct WalletDepositState {
    WalletDepositStatus status = WalletDepositStatus::Initial;
    std::optional<WalletPaymentInfo> paymentInfo; // the accounts to pay to
    std::optional<QString> errorMessage;          // of the last failure

    // A new status; the payment info stays unless given, the message is the
    // one given (so none clears it).
    WalletDepositState copyWith(WalletDepositStatus next,
                                std::optional<WalletPaymentInfo> newPaymentInfo = std::nullopt,
                                std::optional<QString> message = std::nullopt) const;

    bool operator==(const WalletDepositState &) const = default;
};

struct WalletDepositPaymentInfoLoad {
    bool operator==(const WalletDepositPaymentInfoLoad &) const = default;
};

using WalletDepositEvent = std::variant<WalletDepositPaymentInfoLoad>;

// The deposit page's accounts to pay to, and the deposit itself, which
// reports its outcome to the form rather than through the state.
class WalletDepositBloc : public Bloc<WalletDepositEvent, WalletDepositState> {
public:
    WalletDepositBloc(std::shared_ptr<GetWalletPaymentInfoUseCase> getPaymentInfo,
                      std::shared_ptr<SubmitWalletDepositUseCase> submitDeposit);

    // Nothing when the web service accepted the deposit, else the failure's
    // message.
    QCoro::Task<std::optional<QString>> submit(WalletDepositParams params);

protected:
    void handle(WalletDepositEvent event) override;

private:
    QCoro::Task<> load();

    std::shared_ptr<GetWalletPaymentInfoUseCase> m_getPaymentInfo;
    std::shared_ptr<SubmitWalletDepositUseCase> m_submitDeposit;
};

} // namespace kiru
