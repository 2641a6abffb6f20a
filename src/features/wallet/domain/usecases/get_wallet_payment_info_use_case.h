#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/wallet/domain/repositories/wallet_repository.h"

namespace kiru {

// The accounts deposits are paid to, from a fresh summary (none when the
// web service names none).
class GetWalletPaymentInfoUseCase : public UseCase<WalletRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<std::optional<WalletPaymentInfo>>> call() { return m_repository->getPaymentInfo(); }
};

} // namespace kiru
