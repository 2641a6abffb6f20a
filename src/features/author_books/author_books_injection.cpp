/*
 * Tells the service locator how to build the author's book feature, from the data source through
 * the repository and use cases up to the blocs. Each layer names only the one below it, and the
 * data source and repository are registered under their interfaces, so another implementation
 * needs a change only here.
 */
#include "features/author_books/author_books_injection.h"

#include "core/di/registration.h"
#include "core/network/api_client.h"
#include "features/author_books/data/datasources/author_book_remote_data_source.h"
#include "features/author_books/data/repositories/author_book_repository_impl.h"
#include "features/author_books/domain/usecases/create_or_update_author_book_use_case.h"
#include "features/author_books/domain/usecases/get_author_book_use_case.h"
#include "features/author_books/domain/usecases/get_my_author_books_use_case.h"
#include "features/author_books/presentation/states/author_book_form_bloc.h"
#include "features/author_books/presentation/states/my_author_books_bloc.h"

namespace kiru {

void registerAuthorBooksDependencies(ServiceLocator &locator)
{
    // The lambda holds the locator by reference, so the locator has to outlive its own
    // registrations.
    locator.registerLazySingleton<AuthorBookRemoteDataSource>(
        [&locator] { return std::make_shared<AuthorBookRemoteDataSourceImpl>(locator.get<ApiClient>()); });
    locator.registerLazySingleton<AuthorBookRepository>(
        [&locator] { return std::make_shared<AuthorBookRepositoryImpl>(locator.get<AuthorBookRemoteDataSource>()); });
    registerLazySingletonOf<GetMyAuthorBooksUseCase, AuthorBookRepository>(locator);
    registerLazySingletonOf<GetAuthorBookUseCase, AuthorBookRepository>(locator);
    registerLazySingletonOf<CreateOrUpdateAuthorBookUseCase, AuthorBookRepository>(locator);
    // Unlike the shared singletons above, a factory in the usual sense makes a new object per
    // request, so two pages do not share one state.
    registerFactoryOf<MyAuthorBooksBloc, GetMyAuthorBooksUseCase>(locator);
    registerFactoryOf<AuthorBookFormBloc, GetAuthorBookUseCase, CreateOrUpdateAuthorBookUseCase>(locator);
}

} // namespace kiru
