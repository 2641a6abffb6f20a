/*
 * Checks the wallet against an amount and pays a presale order, publishing each stage as a new
 * state. checkBalance() stores the amount required and then the balance read; confirm() runs the
 * payment and sorts its answer into paid, short of money or failed. Both go through copyWith(),
 * which carries the two figures from state to state.
 */
#include "features/presales/presentation/states/presale_pay_bloc.h"

#include "features/presales/domain/usecases/presale_use_cases.h"
#include "features/wallet/domain/repositories/wallet_repository.h"

namespace kiru {

// An empty optional keeps the old figure, while an empty message clears the old one. With balance
// 50 and required 120, copyWith(paying) gives 50, 120 and no message. A given 0.0 counts as a
// value and replaces the old figure.
PresalePayState PresalePayState::copyWith(PresalePayStatus next, std::optional<double> nextBalance,
                                          std::optional<double> nextRequired, std::optional<QString> message) const
{
    PresalePayState copy;
    copy.status = next;
    copy.balance = nextBalance.value_or(balance);
    copy.required = nextRequired.value_or(required);
    copy.errorMessage = std::move(message);
    return copy;
}

PresalePayBloc::PresalePayBloc(std::shared_ptr<WalletRepository> wallet,
                               std::shared_ptr<ProcessPresalePaymentUseCase> pay)
    : m_wallet(std::move(wallet)), m_pay(std::move(pay))
{
}

void PresalePayBloc::handle(PresalePayEvent event)
{
    std::visit(Overloaded{[this](PresalePayBalanceCheckRequested &request) { checkBalance(request.required); },
                          [this](PresalePayConfirmRequested &request) { confirm(request.orderId); }},
               event);
}

QCoro::Task<> PresalePayBloc::checkBalance(double required)
{
    auto self = keepAlive();
    // The amount is stored with the loading state, so the later states of this check need not pass
    // it again.
    emit(state().copyWith(PresalePayStatus::loading, std::nullopt, required));
    const Result<WalletSummary> summary = co_await m_wallet->getSummary();
    if (summary.isLeft())
        emit(state().copyWith(PresalePayStatus::failure, std::nullopt, std::nullopt, summary.left().message));
    else
        emit(state().copyWith(PresalePayStatus::ready, summary.right().balance));
}

QCoro::Task<> PresalePayBloc::confirm(int orderId)
{
    auto self = keepAlive();
    emit(state().copyWith(PresalePayStatus::paying));
    const PresaleResult<PresalePaymentOutcome> result = co_await m_pay->call(orderId);
    if (result.isLeft()) {
        emit(state().copyWith(PresalePayStatus::failure, std::nullopt, std::nullopt, result.left().message));
        co_return;
    }
    // A call that succeeded can still carry a refused payment, so the outcome's own flags are
    // examined next.
    const PresalePaymentOutcome &outcome = result.right();
    // A shortage returns to ready rather than failure, with the outcome's figures and message, so
    // covers() then compares the newer numbers.
    if (outcome.success)
        emit(state().copyWith(PresalePayStatus::paid));
    else if (outcome.insufficientBalance)
        emit(state().copyWith(PresalePayStatus::ready, outcome.balance, outcome.required, outcome.message));
    else
        emit(state().copyWith(PresalePayStatus::failure, std::nullopt, std::nullopt, outcome.message));
}

} // namespace kiru
