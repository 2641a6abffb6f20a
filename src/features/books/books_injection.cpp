#include "features/books/books_injection.h"

#include "core/di/registration.h"
#include "core/network/api_client.h"
#include "core/storage/app_local_storage.h"
#include "features/books/data/datasources/books_remote_data_source.h"
#include "features/books/data/repositories/books_repository_impl.h"
#include "features/books/domain/usecases/create_or_update_listing_use_case.h"
#include "features/books/domain/usecases/express_interest_use_case.h"
#include "features/books/domain/usecases/get_book_details_use_case.h"
#include "features/books/domain/usecases/get_books_use_case.h"
#include "features/books/domain/usecases/get_dashboard_counts_use_case.h"
#include "features/books/domain/usecases/get_interested_buyers_use_case.h"
#include "features/books/domain/usecases/get_my_interests_use_case.h"
#include "features/books/domain/usecases/get_my_listings_use_case.h"
#include "features/books/domain/usecases/mark_sold_use_case.h"
#include "features/books/domain/usecases/remove_interest_use_case.h"
#include "features/books/presentation/states/book_detail_bloc.h"
#include "features/books/presentation/states/book_sell_bloc.h"
#include "features/books/presentation/states/books_bloc.h"
#include "features/books/presentation/states/interested_buyers_bloc.h"
#include "features/books/presentation/states/my_interests_bloc.h"
#include "features/books/presentation/states/my_listings_bloc.h"
#include "features/books/presentation/states/seller_dashboard_bloc.h"
#include "features/reviews/domain/usecases/get_top_reviews_for_book_use_case.h"

namespace kiru {

void registerBooksDependencies(ServiceLocator &locator)
{
    locator.registerLazySingleton<BooksRemoteDataSource>(
        [&locator] { return std::make_shared<BooksRemoteDataSourceImpl>(locator.get<ApiClient>()); });
    locator.registerLazySingleton<BooksRepository>(
        [&locator] { return std::make_shared<BooksRepositoryImpl>(locator.get<BooksRemoteDataSource>()); });
    registerLazySingletonOf<GetBooksUseCase, BooksRepository>(locator);
    registerLazySingletonOf<GetBookDetailsUseCase, BooksRepository>(locator);
    registerLazySingletonOf<GetDashboardCountsUseCase, BooksRepository>(locator);
    registerLazySingletonOf<GetMyListingsUseCase, BooksRepository>(locator);
    registerLazySingletonOf<MarkSoldUseCase, BooksRepository>(locator);
    registerLazySingletonOf<GetMyInterestsUseCase, BooksRepository>(locator);
    registerLazySingletonOf<RemoveInterestUseCase, BooksRepository>(locator);
    registerLazySingletonOf<GetInterestedBuyersUseCase, BooksRepository>(locator);
    registerLazySingletonOf<CreateOrUpdateListingUseCase, BooksRepository>(locator);
    registerLazySingletonOf<ExpressInterestUseCase, BooksRepository>(locator);
    registerFactoryOf<BooksBloc, GetBooksUseCase, AppLocalStorage>(locator);
    // GetTopReviewsForBookUseCase comes from the community block, registered
    // later: it is asked for only when a holder is built.
    registerFactoryOf<BookDetailBloc, ExpressInterestUseCase, GetBookDetailsUseCase, GetBooksUseCase,
                      GetTopReviewsForBookUseCase>(locator);
    registerFactoryOf<SellerDashboardBloc, GetDashboardCountsUseCase>(locator);
    registerFactoryOf<MyListingsBloc, GetMyListingsUseCase, MarkSoldUseCase>(locator);
    registerFactoryOf<MyInterestsBloc, GetMyInterestsUseCase, RemoveInterestUseCase>(locator);
    registerFactoryOf<InterestedBuyersBloc, GetInterestedBuyersUseCase>(locator);
    registerFactoryOf<BookSellBloc, GetBookDetailsUseCase, CreateOrUpdateListingUseCase>(locator);
}

} // namespace kiru
