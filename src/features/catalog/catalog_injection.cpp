/*
 * Wires the catalogue into the service locator in layers: the data source is built on the API
 * client, the repository on the data source, the use cases on the repository and the blocs on the
 * use cases. The layers below the blocs are lazy singletons, while the blocs come from factories.
 * The type arguments of the helpers name the registered type first, then what it is built from.
 */
#include "features/catalog/catalog_injection.h"

#include "core/di/registration.h"
#include "core/network/api_client.h"
#include "features/catalog/data/datasources/catalog_remote_data_source.h"
#include "features/catalog/data/repositories/catalog_repository_impl.h"
#include "features/catalog/domain/usecases/catalog_use_cases.h"
#include "features/catalog/presentation/states/author_detail_bloc.h"
#include "features/catalog/presentation/states/authors_bloc.h"
#include "features/catalog/presentation/states/buyer_request_form_bloc.h"
#include "features/catalog/presentation/states/catalog_list_bloc.h"
#include "features/catalog/presentation/states/deals_bloc.h"
#include "features/catalog/presentation/states/new_released_detail_bloc.h"

namespace kiru {

void registerCatalogDependencies(ServiceLocator &locator)
{
    // The lambda keeps the locator by reference and looks up `ApiClient` when it runs, so the
    // locator must outlive this registration.
    locator.registerLazySingleton<CatalogRemoteDataSource>(
        [&locator] { return std::make_shared<CatalogRemoteDataSourceImpl>(locator.get<ApiClient>()); });
    // The key is the interface, so the use cases below depend on `CatalogRepository` and the
    // implementation is named here alone.
    locator.registerLazySingleton<CatalogRepository>(
        [&locator] { return std::make_shared<CatalogRepositoryImpl>(locator.get<CatalogRemoteDataSource>()); });
    registerLazySingletonOf<GetCatalogListUseCase, CatalogRepository>(locator);
    registerLazySingletonOf<GetAuthorsUseCase, CatalogRepository>(locator);
    registerLazySingletonOf<GetAuthorDetailUseCase, CatalogRepository>(locator);
    registerLazySingletonOf<CreateBuyerRequestUseCase, CatalogRepository>(locator);
    registerLazySingletonOf<GetDealsUseCase, CatalogRepository>(locator);
    registerLazySingletonOf<UpdateDealStatusUseCase, CatalogRepository>(locator);
    registerLazySingletonOf<GetNewReleasedUseCase, CatalogRepository>(locator);
    registerLazySingletonOf<PlaceNewReleaseOrderUseCase, CatalogRepository>(locator);
    registerFactoryOf<CatalogListBloc, GetCatalogListUseCase>(locator);
    registerFactoryOf<AuthorsBloc, GetAuthorsUseCase>(locator);
    registerFactoryOf<AuthorDetailBloc, GetAuthorDetailUseCase>(locator);
    registerFactoryOf<BuyerRequestFormBloc, CreateBuyerRequestUseCase>(locator);
    // This bloc takes two use cases: one reads the deals, the other changes a deal's status.
    registerFactoryOf<DealsBloc, GetDealsUseCase, UpdateDealStatusUseCase>(locator);
    registerFactoryOf<NewReleasedDetailBloc, GetNewReleasedUseCase, PlaceNewReleaseOrderUseCase>(locator);
}

} // namespace kiru
