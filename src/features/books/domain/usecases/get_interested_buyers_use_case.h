#pragma once

#include <qcoro/qcorotask.h>

#include "features/books/domain/entities/interested_buyer_entity.h"
#include "features/books/domain/usecases/books_use_case.h"

namespace kiru {

// Buyers interested in the seller's listings, or in one of them.
class GetInterestedBuyersUseCase : public BooksUseCase {
public:
    using BooksUseCase::BooksUseCase;

    QCoro::Task<Result<QList<InterestedBuyerEntity>>> call(std::optional<int> bookId = std::nullopt) { return m_repository->getInterestedBuyers(bookId); }
};

} // namespace kiru
