#include "features/wallet/presentation/states/wallet_bloc.h"

#include "features/wallet/domain/repositories/wallet_repository.h"

namespace kiru {

WalletState WalletState::copyWith(WalletStatus next, std::optional<WalletSummary> newSummary,
                                  std::optional<QList<WalletTransaction>> newTransactions,
                                  std::optional<QString> message) const
{
    WalletState copy;
    copy.status = next;
    copy.summary = newSummary ? std::move(newSummary) : std::optional<WalletSummary>(summary);
    copy.transactions = newTransactions ? std::move(*newTransactions) : QList<WalletTransaction>(transactions);
    copy.errorMessage = std::move(message);
    return copy;
}

WalletBloc::WalletBloc(std::shared_ptr<WalletRepository> repository) : m_repository(std::move(repository)) {}

void WalletBloc::handle(WalletEvent event)
{
    std::visit(Overloaded{[this](WalletLoadRequested &) { load(); }}, event);
}

QCoro::Task<> WalletBloc::load()
{
    auto self = keepAlive();
    const LatestRequest::Ticket ticket = m_loads.start();
    emit(state().copyWith(WalletStatus::Loading));

    const Result<WalletSummary> summary = co_await m_repository->getSummary();
    if (!ticket.isCurrent())
        co_return;
    if (summary.isLeft()) {
        emit(state().copyWith(WalletStatus::Failure, std::nullopt, std::nullopt, summary.left().message));
        co_return;
    }

    const Result<QList<WalletTransaction>> transactions = co_await m_repository->getTransactions();
    if (!ticket.isCurrent())
        co_return;
    if (transactions.isLeft()) {
        emit(state().copyWith(WalletStatus::Success, summary.right(), QList<WalletTransaction>(),
                              transactions.left().message));
        co_return;
    }
    emit(state().copyWith(WalletStatus::Success, summary.right(), transactions.right()));
}

} // namespace kiru
