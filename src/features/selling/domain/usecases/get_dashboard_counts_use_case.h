#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/books/domain/repositories/books_repository.h"

namespace kiru {

// The seller dashboard's figures.
class GetDashboardCountsUseCase : public UseCase<BooksRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<SellerDashboardCounts>> call() { return m_repository->getDashboardCounts(); }
};

} // namespace kiru
