/*
 * Passes wallet operations to the data source and wraps each task with resultOf, so callers
 * receive a Result. The methods are not coroutines themselves; they return the wrapped task
 * directly.
 */
#include "features/wallet/data/repositories/wallet_repository_impl.h"

#include "core/network/result_of.h"
#include "features/wallet/data/datasources/wallet_remote_data_source.h"

namespace kiru {

WalletRepositoryImpl::WalletRepositoryImpl(std::shared_ptr<WalletRemoteDataSource> remote) : m_remote(std::move(remote))
{
}

QCoro::Task<Result<WalletSummary>> WalletRepositoryImpl::getSummary()
{
    return resultOf(m_remote->getSummary());
}

QCoro::Task<Result<std::optional<WalletPaymentInfo>>> WalletRepositoryImpl::getPaymentInfo()
{
    return resultOf(m_remote->getPaymentInfo());
}

QCoro::Task<Result<QList<WalletTransaction>>> WalletRepositoryImpl::getTransactions()
{
    return resultOf(m_remote->getTransactions());
}

QCoro::Task<Result<Unit>> WalletRepositoryImpl::submitDeposit(WalletDepositParams params)
{
    // Moved on into the data source's coroutine, which holds its own parameters.
    return resultOf(m_remote->submitDeposit(std::move(params)));
}

} // namespace kiru
