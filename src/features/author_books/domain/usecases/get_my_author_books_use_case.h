#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/author_books/domain/repositories/author_book_repository.h"

namespace kiru {

// The signed-in author's catalogue, with whether the user is an approved author.
class GetMyAuthorBooksUseCase : public UseCase<AuthorBookRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<MyAuthorBooks>> call() { return m_repository->getMyAuthorBooks(); }
};

} // namespace kiru
