#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/books/domain/repositories/books_repository.h"

namespace kiru {

// The listings the signed-in user is interested in.
class GetMyInterestsUseCase : public UseCase<BooksRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QList<BuyerInterestEntity>>> call() { return m_repository->getMyInterests(); }
};

} // namespace kiru
