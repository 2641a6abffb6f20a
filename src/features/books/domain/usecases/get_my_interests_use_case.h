#pragma once

#include <qcoro/qcorotask.h>

#include "features/books/domain/entities/buyer_interest_entity.h"
#include "features/books/domain/usecases/books_use_case.h"

namespace kiru {

// The listings the signed-in user is interested in.
class GetMyInterestsUseCase : public BooksUseCase {
public:
    using BooksUseCase::BooksUseCase;

    QCoro::Task<Result<QList<BuyerInterestEntity>>> call() { return m_repository->getMyInterests(); }
};

} // namespace kiru
