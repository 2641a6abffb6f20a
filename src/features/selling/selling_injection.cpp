/*
 * Registers the selling feature with the service locator, from the bottom up: the data source on
 * the API client, the repository on the data source, the use cases on the repository and the blocs
 * on the use cases. Data source, repository and use cases are registered as lazy singletons, the
 * blocs through factories.
 */
#include "features/selling/selling_injection.h"

#include "core/di/registration.h"
#include "core/network/api_client.h"
#include "features/books/domain/usecases/get_book_details_use_case.h"
#include "features/selling/data/datasources/selling_remote_data_source.h"
#include "features/selling/data/repositories/selling_repository_impl.h"
#include "features/selling/domain/usecases/create_or_update_listing_use_case.h"
#include "features/selling/domain/usecases/get_dashboard_counts_use_case.h"
#include "features/selling/domain/usecases/get_interested_buyers_use_case.h"
#include "features/selling/domain/usecases/get_my_interests_use_case.h"
#include "features/selling/domain/usecases/get_my_listings_use_case.h"
#include "features/selling/domain/usecases/mark_sold_use_case.h"
#include "features/selling/domain/usecases/remove_interest_use_case.h"
#include "features/selling/presentation/states/book_sell_bloc.h"
#include "features/selling/presentation/states/interested_buyers_bloc.h"
#include "features/selling/presentation/states/my_interests_bloc.h"
#include "features/selling/presentation/states/my_listings_bloc.h"
#include "features/selling/presentation/states/seller_dashboard_bloc.h"

namespace kiru {

void registerSellingDependencies(ServiceLocator &locator)
{
    // The lambda keeps a reference to the locator, which must therefore outlive it. ApiClient is
    // looked up inside the lambda, so it has to be registered by the time that runs.
    locator.registerLazySingleton<SellingRemoteDataSource>(
        [&locator] { return std::make_shared<SellingRemoteDataSourceImpl>(locator.get<ApiClient>()); });
    // Registered under the interface, so the use cases below depend on SellingRepository and
    // another implementation can be swapped in here alone.
    locator.registerLazySingleton<SellingRepository>(
        [&locator] { return std::make_shared<SellingRepositoryImpl>(locator.get<SellingRemoteDataSource>()); });
    registerLazySingletonOf<GetDashboardCountsUseCase, SellingRepository>(locator);
    registerLazySingletonOf<GetMyListingsUseCase, SellingRepository>(locator);
    registerLazySingletonOf<MarkSoldUseCase, SellingRepository>(locator);
    registerLazySingletonOf<GetMyInterestsUseCase, SellingRepository>(locator);
    registerLazySingletonOf<RemoveInterestUseCase, SellingRepository>(locator);
    registerLazySingletonOf<GetInterestedBuyersUseCase, SellingRepository>(locator);
    registerLazySingletonOf<CreateOrUpdateListingUseCase, SellingRepository>(locator);
    // A bloc holds the state of its page, so a shared instance would show one page what another
    // left behind.
    registerFactoryOf<SellerDashboardBloc, GetDashboardCountsUseCase>(locator);
    // The types after the first follow the order of the bloc's constructor parameters, here the
    // listings call and then the sale.
    registerFactoryOf<MyListingsBloc, GetMyListingsUseCase, MarkSoldUseCase>(locator);
    registerFactoryOf<MyInterestsBloc, GetMyInterestsUseCase, RemoveInterestUseCase>(locator);
    registerFactoryOf<InterestedBuyersBloc, GetInterestedBuyersUseCase>(locator);
    // GetBookDetailsUseCase comes from the marketplace's block, registered
    // before this one: the sell page's edit mode reads the listing with it.
    registerFactoryOf<BookSellBloc, GetBookDetailsUseCase, CreateOrUpdateListingUseCase>(locator);
}

} // namespace kiru
