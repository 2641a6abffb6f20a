#pragma once

#include <qcoro/qcorotask.h>

#include "core/lookups/lookups_repository.h"
#include "core/use_case.h"

namespace kiru {

// The catalogue books of one author.
class GetBooksByAuthorUseCase : public UseCase<LookupsRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QList<AuthorCatalogBookEntity>>> call(int authorId)
    {
        return m_repository->getBooksByAuthor(authorId);
    }
};

} // namespace kiru
