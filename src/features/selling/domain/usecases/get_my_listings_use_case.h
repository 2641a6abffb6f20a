#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/books/domain/repositories/books_repository.h"

namespace kiru {

// The signed-in seller's own listings.
class GetMyListingsUseCase : public UseCase<BooksRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QList<SellerListingEntity>>> call() { return m_repository->getMyListings(); }
};

} // namespace kiru
