#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/selling/domain/repositories/selling_repository.h"

namespace kiru {

// Withdraws the user's interest in a listing.
class RemoveInterestUseCase : public UseCase<SellingRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<Unit>> call(int bookId) { return m_repository->removeInterest(bookId); }
};

} // namespace kiru
