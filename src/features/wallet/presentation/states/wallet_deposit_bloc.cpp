/*
 * Supplies the deposit page with the accounts to pay to and sends the deposit itself. Loading runs
 * through an event and publishes Loading, then Success or Failure, in the state. submit is called
 * directly and emits nothing, so sending a deposit never disturbs the accounts on show.
 */
#include "features/wallet/presentation/states/wallet_deposit_bloc.h"

#include "features/wallet/domain/usecases/get_wallet_payment_info_use_case.h"
#include "features/wallet/domain/usecases/submit_wallet_deposit_use_case.h"

namespace kiru {

WalletDepositState WalletDepositState::copyWith(WalletDepositStatus next,
                                                std::optional<WalletPaymentInfo> newPaymentInfo,
                                                std::optional<QString> message) const
{
    WalletDepositState copy;
    copy.status = next;
    copy.paymentInfo = newPaymentInfo ? std::move(newPaymentInfo) : std::optional<WalletPaymentInfo>(paymentInfo);
    copy.errorMessage = std::move(message);
    return copy;
}

WalletDepositBloc::WalletDepositBloc(std::shared_ptr<GetWalletPaymentInfoUseCase> getPaymentInfo,
                                     std::shared_ptr<SubmitWalletDepositUseCase> submitDeposit)
    : m_getPaymentInfo(std::move(getPaymentInfo)), m_submitDeposit(std::move(submitDeposit))
{
}

void WalletDepositBloc::handle(WalletDepositEvent event)
{
    std::visit(Overloaded{[this](WalletDepositPaymentInfoLoad &) { load(); }}, event);
}

QCoro::Task<> WalletDepositBloc::load()
{
    auto self = keepAlive();
    emit(state().copyWith(WalletDepositStatus::Loading));
    const Result<std::optional<WalletPaymentInfo>> result = co_await m_getPaymentInfo->call();
    if (result.isLeft()) {
        // Passing no payment info keeps accounts from an earlier load; only the status and message
        // change.
        emit(state().copyWith(WalletDepositStatus::Failure, std::nullopt, result.left().message));
        co_return;
    }
    // Success may still carry no accounts: an empty result leaves the earlier payment info in
    // place, so readers check the value as well as the status.
    emit(state().copyWith(WalletDepositStatus::Success, result.right()));
}

QCoro::Task<std::optional<QString>> WalletDepositBloc::submit(WalletDepositParams params)
{
    // Keeps the bloc alive until the answer is back, even if the page lets go of it meanwhile.
    auto self = keepAlive();
    const Result<Unit> result = co_await m_submitDeposit->call(std::move(params));
    if (result.isLeft())
        co_return QString(result.left().message);
    co_return std::nullopt;
}

} // namespace kiru
