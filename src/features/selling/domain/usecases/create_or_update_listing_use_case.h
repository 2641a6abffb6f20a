#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/books/domain/repositories/books_repository.h"

namespace kiru {

// Saves a new or edited listing; gives its id.
class CreateOrUpdateListingUseCase : public UseCase<BooksRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<int>> call(SellBookParams params)
    {
        return m_repository->createOrUpdateListing(std::move(params));
    }
};

} // namespace kiru
