/*
 * Loads the wallet in two steps, the summary and then the transactions, and publishes the outcome
 * as a new WalletState. handle starts a load without waiting for it, so loads can overlap; the
 * ticket each one takes from m_loads settles after a wait whether its answer still counts.
 */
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
    // No list given means keep the old one, so clearing the rows takes an explicit empty list.
    copy.transactions = newTransactions ? std::move(*newTransactions) : QList<WalletTransaction>(transactions);
    copy.errorMessage = std::move(message);
    copy.refreshNotice = refreshNotice;
    return copy;
}

WalletBloc::WalletBloc(std::shared_ptr<WalletRepository> repository) : m_repository(std::move(repository)) {}

void WalletBloc::handle(WalletEvent event)
{
    std::visit(Overloaded{[this](WalletLoadRequested &request) { load(request.quiet); }}, event);
}

QCoro::Task<> WalletBloc::load(bool quiet)
{
    // Holds the bloc while the coroutine is suspended, as members are used after each wait.
    auto self = keepAlive();
    const LatestRequest::Ticket ticket = m_loads.start();
    if (!(quiet && state().status == WalletStatus::Success))
        emit(state().copyWith(WalletStatus::Loading));

    const Result<WalletSummary> summary = co_await m_repository->getSummary();
    if (summary.isLeft()) {
        switch (ticket.settle(false, state().status == WalletStatus::Success)) {
        case LatestRequest::Outcome::ShowError:
            emit(state().copyWith(WalletStatus::Failure, std::nullopt, std::nullopt, summary.left().message));
            break;
        case LatestRequest::Outcome::ShowMessage: {
            // Only the notice changes in this copy: status, summary and transactions stay as
            // shown.
            WalletState kept = state();
            kept.refreshNotice.report(summary.left().message);
            emit(kept);
            break;
        }
        default:
            break;
        }
        co_return;
    }

    // A newer load that already succeeded wins, before the transactions are
    // asked for and again once they are back.
    if (ticket.settle(true, false) == LatestRequest::Outcome::Drop)
        co_return;
    const Result<QList<WalletTransaction>> transactions = co_await m_repository->getTransactions();
    if (ticket.settle(true, false) == LatestRequest::Outcome::Drop)
        co_return;
    if (transactions.isRight()) {
        emit(state().copyWith(WalletStatus::Success, summary.right(), transactions.right()));
        co_return;
    }
    const WalletState &shown = state();
    // Holds only when a wallet with rows is still on show, as in a quiet reload. A load that is
    // not quiet has moved the status to Loading, so its failed transactions replace the old rows
    // with the error below.
    if (shown.status == WalletStatus::Success && !shown.errorMessage && !shown.transactions.isEmpty()) {
        // The transactions on show stay beside the new balance.
        WalletState kept = shown.copyWith(WalletStatus::Success, summary.right());
        kept.refreshNotice.report(transactions.left().message);
        emit(kept);
        co_return;
    }
    emit(state().copyWith(WalletStatus::Success, summary.right(), QList<WalletTransaction>(),
                          transactions.left().message));
}

} // namespace kiru
