#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/lookups/domain/repositories/lookups_repository.h"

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
