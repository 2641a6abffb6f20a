#pragma once

#include <qcoro/qcorotask.h>

#include "features/books/domain/entities/sell_book_params.h"
#include "features/books/domain/usecases/books_use_case.h"

namespace kiru {

// Saves a new or edited listing; gives its id.
class CreateOrUpdateListingUseCase : public BooksUseCase {
public:
    using BooksUseCase::BooksUseCase;

    QCoro::Task<Result<int>> call(SellBookParams params) { return m_repository->createOrUpdateListing(std::move(params)); }
};

} // namespace kiru
