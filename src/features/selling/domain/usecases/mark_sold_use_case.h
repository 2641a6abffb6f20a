#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/selling/domain/repositories/selling_repository.h"

namespace kiru {

// Marks one of the seller's listings as sold.
class MarkSoldUseCase : public UseCase<SellingRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<Unit>> call(int bookId) { return m_repository->markSold(bookId); }
};

} // namespace kiru
