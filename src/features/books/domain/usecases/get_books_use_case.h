#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/books/domain/repositories/books_repository.h"

namespace kiru {

// One page of the listing search.
class GetBooksUseCase : public UseCase<BooksRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<BooksListResult>> call(BooksQuery query) { return m_repository->getBooks(std::move(query)); }
};

} // namespace kiru
