#pragma once

#include <memory>

#include "features/books/domain/repositories/books_repository.h"

namespace kiru {

// What every marketplace use case holds: the repository it calls once.
class BooksUseCase {
public:
    explicit BooksUseCase(std::shared_ptr<BooksRepository> repository) : m_repository(std::move(repository)) {}

protected:
    std::shared_ptr<BooksRepository> m_repository;
};

} // namespace kiru
