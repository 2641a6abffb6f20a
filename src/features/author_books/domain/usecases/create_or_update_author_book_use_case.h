#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/author_books/domain/repositories/author_book_repository.h"

namespace kiru {

// Adds a book to the author's catalogue or saves changes to one; gives the
// saved book's id.
class CreateOrUpdateAuthorBookUseCase : public UseCase<AuthorBookRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<int>> call(AuthorBookFormParams params)
    {
        return m_repository->createOrUpdateAuthorBook(std::move(params));
    }
};

} // namespace kiru
