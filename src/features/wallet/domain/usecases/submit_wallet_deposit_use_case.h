#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/wallet/domain/repositories/wallet_repository.h"

namespace kiru {

// Sends a deposit with its payment proof for review.
class SubmitWalletDepositUseCase : public UseCase<WalletRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<Unit>> call(WalletDepositParams params)
    {
        return m_repository->submitDeposit(std::move(params));
    }
};

} // namespace kiru
