/*
 * Implements the wallet repository interface over the remote data source, giving each operation's
 * outcome as a Result inside a task.
 */
#pragma once

#include <memory>

#include "features/wallet/domain/repositories/wallet_repository.h"

namespace kiru {

// A forward declaration is enough, since only a shared_ptr to it is held.
class WalletRemoteDataSource;

class WalletRepositoryImpl : public WalletRepository {
public:
    explicit WalletRepositoryImpl(std::shared_ptr<WalletRemoteDataSource> remote);

    QCoro::Task<Result<WalletSummary>> getSummary() override;
    QCoro::Task<Result<std::optional<WalletPaymentInfo>>> getPaymentInfo() override;
    QCoro::Task<Result<QList<WalletTransaction>>> getTransactions() override;
    QCoro::Task<Result<Unit>> submitDeposit(WalletDepositParams params) override;

private:
    std::shared_ptr<WalletRemoteDataSource> m_remote;
};

} // namespace kiru
