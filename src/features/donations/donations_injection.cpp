/*
 * Registers the donation feature's chain, each link resolved from the locator by the one above it:
 * data source, repository and use case as lazy singletons, the form's state holder through a
 * factory.
 */
#include "features/donations/donations_injection.h"

#include "core/di/registration.h"
#include "core/network/api_client.h"
#include "features/donations/data/datasources/donations_remote_data_source.h"
#include "features/donations/data/repositories/donations_repository_impl.h"
#include "features/donations/domain/usecases/submit_donate_books_use_case.h"
#include "features/donations/presentation/states/donate_form_bloc.h"

namespace kiru {

void registerDonationsDependencies(ServiceLocator &locator)
{
    // The lambdas keep the locator by reference and look up their dependency only when run, so the
    // locator must outlive them.
    locator.registerLazySingleton<DonationsRemoteDataSource>(
        [&locator] { return std::make_shared<DonationsRemoteDataSourceImpl>(locator.get<ApiClient>()); });
    locator.registerLazySingleton<DonationsRepository>(
        [&locator] { return std::make_shared<DonationsRepositoryImpl>(locator.get<DonationsRemoteDataSource>()); });
    registerLazySingletonOf<SubmitDonateBooksUseCase, DonationsRepository>(locator);
    registerFactoryOf<DonateFormBloc, SubmitDonateBooksUseCase>(locator);
}

} // namespace kiru
