#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "features/lookups/domain/repositories/lookups_repository.h"

namespace kiru {

// Suggestions for what the user is typing into a search box.
class SearchSuggestionsUseCase {
public:
    explicit SearchSuggestionsUseCase(std::shared_ptr<LookupsRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<QList<SearchSuggestionEntity>> call(QString query) { return m_repository->searchSuggestions(std::move(query)); }

private:
    std::shared_ptr<LookupsRepository> m_repository;
};

} // namespace kiru
