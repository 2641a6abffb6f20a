#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "features/lookups/domain/repositories/lookups_repository.h"

namespace kiru {

// The book category names the web service offers.
class GetCategoriesUseCase {
public:
    explicit GetCategoriesUseCase(std::shared_ptr<LookupsRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<QStringList> call() { return m_repository->getCategories(); }

private:
    std::shared_ptr<LookupsRepository> m_repository;
};

} // namespace kiru
