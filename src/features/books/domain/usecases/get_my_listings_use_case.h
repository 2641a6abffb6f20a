/*
 * A thin step between a state holder and the repository: it takes no arguments, keeps nothing
 * between calls and adds no error handling.
 */
#pragma once

#include <qcoro/qcorotask.h>

#include "features/books/domain/entities/seller_listing_entity.h"
#include "features/books/domain/usecases/books_use_case.h"

namespace kiru {

// The signed-in seller's own listings.
class GetMyListingsUseCase : public BooksUseCase {
public:
    using BooksUseCase::BooksUseCase;

    QCoro::Task<Result<QList<SellerListingEntity>>> call() { return m_repository->getMyListings(); }
};

} // namespace kiru
