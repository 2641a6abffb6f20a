/*
 * Wires the lookups feature as a chain: the use cases need the repository, the repository needs
 * the data source, and that needs the ApiClient. Since each link is looked up only when an
 * instance is built, the order of the registrations does not matter here.
 */
#include "features/lookups/lookups_injection.h"

#include "core/di/registration.h"
#include "core/lookups/get_books_by_author_use_case.h"
#include "core/lookups/get_categories_use_case.h"
#include "core/lookups/search_authors_use_case.h"
#include "core/lookups/search_suggestions_use_case.h"
#include "core/network/api_client.h"
#include "features/lookups/data/datasources/lookups_remote_data_source.h"
#include "features/lookups/data/repositories/lookups_repository_impl.h"

namespace kiru {

void registerLookupsDependencies(ServiceLocator &locator)
{
    // The lambda keeps a reference to the locator and runs later, so the locator must outlive the
    // registration.
    locator.registerLazySingleton<LookupsRemoteDataSource>(
        [&locator] { return std::make_shared<LookupsRemoteDataSourceImpl>(locator.get<ApiClient>()); });
    // Registered under the interface, the type by which the use cases below ask for it.
    locator.registerLazySingleton<LookupsRepository>(
        [&locator] { return std::make_shared<LookupsRepositoryImpl>(locator.get<LookupsRemoteDataSource>()); });
    registerLazySingletonOf<SearchAuthorsUseCase, LookupsRepository>(locator);
    registerLazySingletonOf<SearchSuggestionsUseCase, LookupsRepository>(locator);
    registerLazySingletonOf<GetBooksByAuthorUseCase, LookupsRepository>(locator);
    registerLazySingletonOf<GetCategoriesUseCase, LookupsRepository>(locator);
}

} // namespace kiru
