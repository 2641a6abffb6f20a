#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/books/domain/repositories/books_repository.h"

namespace kiru {

// One listing with everything the detail page shows.
class GetBookDetailsUseCase : public UseCase<BooksRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<BookEntity>> call(int id) { return m_repository->getBookDetails(id); }
};

} // namespace kiru
