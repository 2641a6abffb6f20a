#pragma once

#include <qcoro/qcorotask.h>

#include "core/lookups/lookups_repository.h"
#include "core/use_case.h"

namespace kiru {

// Suggestions for what the user is typing into a search box.
class SearchSuggestionsUseCase : public UseCase<LookupsRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QList<SearchSuggestionEntity>>> call(QString query)
    {
        return m_repository->searchSuggestions(std::move(query));
    }
};

} // namespace kiru
