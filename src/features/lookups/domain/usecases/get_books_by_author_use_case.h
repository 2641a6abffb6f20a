/*
 * Forwards an author id to the lookups repository and returns its task unchanged, adding no check
 * of the id.
 */
#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "features/lookups/domain/repositories/lookups_repository.h"

namespace kiru {

// The catalogue books of one author.
class GetBooksByAuthorUseCase {
public:
    explicit GetBooksByAuthorUseCase(std::shared_ptr<LookupsRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<QList<AuthorCatalogBookEntity>> call(int authorId) { return m_repository->getBooksByAuthor(authorId); }

private:
    // Dereferenced on each call without a check, so it must not be null.
    std::shared_ptr<LookupsRepository> m_repository;
};

} // namespace kiru
