#include "features/lookups/lookups_injection.h"

#include "core/di/service_locator.h"
#include "core/network/api_client.h"
#include "features/lookups/data/datasources/lookups_remote_data_source.h"
#include "features/lookups/data/repositories/lookups_repository_impl.h"
#include "features/lookups/domain/usecases/get_books_by_author_use_case.h"
#include "features/lookups/domain/usecases/get_categories_use_case.h"
#include "features/lookups/domain/usecases/search_authors_use_case.h"
#include "features/lookups/domain/usecases/search_suggestions_use_case.h"

namespace kiru {

void registerLookupsDependencies(ServiceLocator &locator)
{
    ServiceLocator *sl = &locator;
    locator.registerLazySingleton<LookupsRemoteDataSource>(
        [sl] { return std::make_shared<LookupsRemoteDataSourceImpl>(sl->get<ApiClient>()); });
    locator.registerLazySingleton<LookupsRepository>(
        [sl] { return std::make_shared<LookupsRepositoryImpl>(sl->get<LookupsRemoteDataSource>()); });
    locator.registerLazySingleton<SearchAuthorsUseCase>(
        [sl] { return std::make_shared<SearchAuthorsUseCase>(sl->get<LookupsRepository>()); });
    locator.registerLazySingleton<SearchSuggestionsUseCase>(
        [sl] { return std::make_shared<SearchSuggestionsUseCase>(sl->get<LookupsRepository>()); });
    locator.registerLazySingleton<GetBooksByAuthorUseCase>(
        [sl] { return std::make_shared<GetBooksByAuthorUseCase>(sl->get<LookupsRepository>()); });
    locator.registerLazySingleton<GetCategoriesUseCase>(
        [sl] { return std::make_shared<GetCategoriesUseCase>(sl->get<LookupsRepository>()); });
}

} // namespace kiru
