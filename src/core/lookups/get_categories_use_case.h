#pragma once

#include <qcoro/qcorotask.h>

#include "core/lookups/lookups_repository.h"
#include "core/use_case.h"

namespace kiru {

// The book category names the web service offers.
class GetCategoriesUseCase : public UseCase<LookupsRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QStringList>> call() { return m_repository->getCategories(); }
};

} // namespace kiru
