#pragma once

#include <memory>

namespace kiru {

// The base of the use cases that forward one call to a repository.
template <typename Repository> class UseCase {
public:
    explicit UseCase(std::shared_ptr<Repository> repository) : m_repository(std::move(repository)) {}

protected:
    std::shared_ptr<Repository> m_repository;
};

} // namespace kiru
