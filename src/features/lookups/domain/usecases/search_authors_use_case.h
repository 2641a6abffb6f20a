#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "features/lookups/domain/repositories/lookups_repository.h"

namespace kiru {

// The platform's authors whose names match a typed text, at most kLimit.
class SearchAuthorsUseCase {
public:
    static constexpr int kLimit = 12;

    explicit SearchAuthorsUseCase(std::shared_ptr<LookupsRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<QList<AuthorHitEntity>> call(QString query) { return m_repository->searchAuthors(std::move(query), kLimit); }

private:
    std::shared_ptr<LookupsRepository> m_repository;
};

} // namespace kiru
