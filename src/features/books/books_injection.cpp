/*
 * Tells the container how to build the used-books feature, from the data source up through the
 * repository and use cases to the state holders. Registering builds nothing: each layer asks for
 * the one below it when it is first needed.
 */
#include "features/books/books_injection.h"

#include "core/di/registration.h"
#include "core/network/api_client.h"
#include "core/storage/app_local_storage.h"
#include "features/books/data/datasources/books_remote_data_source.h"
#include "features/books/data/repositories/books_repository_impl.h"
#include "features/books/domain/usecases/express_interest_use_case.h"
#include "features/books/domain/usecases/get_book_details_use_case.h"
#include "features/books/domain/usecases/get_books_use_case.h"
#include "features/books/presentation/states/book_detail_bloc.h"
#include "features/books/presentation/states/books_bloc.h"
#include "features/reviews/domain/usecases/get_top_reviews_for_book_use_case.h"

namespace kiru {

void registerBooksDependencies(ServiceLocator &locator)
{
    // The lambda keeps a reference to the locator and runs later, so the locator must outlive its
    // registrations. ApiClient has to be registered by the time of the first request, not before
    // this call.
    locator.registerLazySingleton<BooksRemoteDataSource>(
        [&locator] { return std::make_shared<BooksRemoteDataSourceImpl>(locator.get<ApiClient>()); });
    locator.registerLazySingleton<BooksRepository>(
        [&locator] { return std::make_shared<BooksRepositoryImpl>(locator.get<BooksRemoteDataSource>()); });
    registerLazySingletonOf<GetBooksUseCase, BooksRepository>(locator);
    registerLazySingletonOf<GetBookDetailsUseCase, BooksRepository>(locator);
    registerLazySingletonOf<ExpressInterestUseCase, BooksRepository>(locator);
    // A factory, unlike the singletons above, gives each page a holder with its own state.
    registerFactoryOf<BooksBloc, GetBooksUseCase, AppLocalStorage>(locator);
    // GetTopReviewsForBookUseCase comes from the community block, registered
    // later: it is asked for only when a holder is built.
    registerFactoryOf<BookDetailBloc, ExpressInterestUseCase, GetBookDetailsUseCase, GetBooksUseCase,
                      GetTopReviewsForBookUseCase>(locator);
}

} // namespace kiru
