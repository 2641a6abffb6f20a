#pragma once

#include <QList>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/network/failure.h"
#include "features/wallet/domain/entities/wallet_deposit_params.h"
#include "features/wallet/domain/entities/wallet_entities.h"

namespace kiru {

// The wallet as the state holders (and the presale payment) see it: every
// operation gives a Failure or its value, and never throws.
class WalletRepository {
public:
    virtual ~WalletRepository() = default;

    virtual QCoro::Task<Result<WalletSummary>> getSummary() = 0;
    virtual QCoro::Task<Result<std::optional<WalletPaymentInfo>>> getPaymentInfo() = 0;
    virtual QCoro::Task<Result<QList<WalletTransaction>>> getTransactions() = 0;
    virtual QCoro::Task<Result<Unit>> submitDeposit(WalletDepositParams params) = 0;
};

} // namespace kiru
