#include "features/selling/selling_injection.h"

#include "core/di/registration.h"
#include "features/books/domain/repositories/books_repository.h"
#include "features/books/domain/usecases/get_book_details_use_case.h"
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
    registerLazySingletonOf<GetDashboardCountsUseCase, BooksRepository>(locator);
    registerLazySingletonOf<GetMyListingsUseCase, BooksRepository>(locator);
    registerLazySingletonOf<MarkSoldUseCase, BooksRepository>(locator);
    registerLazySingletonOf<GetMyInterestsUseCase, BooksRepository>(locator);
    registerLazySingletonOf<RemoveInterestUseCase, BooksRepository>(locator);
    registerLazySingletonOf<GetInterestedBuyersUseCase, BooksRepository>(locator);
    registerLazySingletonOf<CreateOrUpdateListingUseCase, BooksRepository>(locator);
    registerFactoryOf<SellerDashboardBloc, GetDashboardCountsUseCase>(locator);
    registerFactoryOf<MyListingsBloc, GetMyListingsUseCase, MarkSoldUseCase>(locator);
    registerFactoryOf<MyInterestsBloc, GetMyInterestsUseCase, RemoveInterestUseCase>(locator);
    registerFactoryOf<InterestedBuyersBloc, GetInterestedBuyersUseCase>(locator);
    // GetBookDetailsUseCase comes from the marketplace's block, registered
    // before this one: the sell page's edit mode reads the listing with it.
    registerFactoryOf<BookSellBloc, GetBookDetailsUseCase, CreateOrUpdateListingUseCase>(locator);
}

} // namespace kiru
