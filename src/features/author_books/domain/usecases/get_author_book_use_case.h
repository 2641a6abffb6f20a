#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/author_books/domain/repositories/author_book_repository.h"

namespace kiru {

// One book of the author's catalogue, to edit.
class GetAuthorBookUseCase : public UseCase<AuthorBookRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<AuthorBookEntity>> call(int id) { return m_repository->getAuthorBook(id); }
};

} // namespace kiru
