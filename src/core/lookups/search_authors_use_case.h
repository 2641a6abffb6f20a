#pragma once

#include <qcoro/qcorotask.h>

#include "core/lookups/lookups_repository.h"
#include "core/use_case.h"

namespace kiru {

// The platform's authors whose names match a typed text, at most kLimit.
class SearchAuthorsUseCase : public UseCase<LookupsRepository> {
public:
    using UseCase::UseCase;
    static constexpr int kLimit = 12;

    QCoro::Task<Result<QList<AuthorHitEntity>>> call(QString query)
    {
        return m_repository->searchAuthors(std::move(query), kLimit);
    }
};

} // namespace kiru
