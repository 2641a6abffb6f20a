/*
 * Registers the rentals feature as a chain: the API client feeds the data source, that feeds the
 * repository, the repository feeds the use cases and these feed the blocs. Everything up to the
 * use cases is a lazy singleton, and the blocs are factories. ApiClient is not registered here, so
 * the locator must have it by the time the data source is first built.
 */
#include "features/rentals/rentals_injection.h"

#include "core/di/registration.h"
#include "core/network/api_client.h"
#include "features/rentals/data/datasources/rentals_remote_data_source.h"
#include "features/rentals/data/repositories/rentals_repository_impl.h"
#include "features/rentals/domain/usecases/rentals_use_cases.h"
#include "features/rentals/presentation/states/my_rentals_bloc.h"
#include "features/rentals/presentation/states/rental_detail_bloc.h"
#include "features/rentals/presentation/states/rental_form_bloc.h"
#include "features/rentals/presentation/states/rentals_list_bloc.h"

namespace kiru {

void registerRentalsDependencies(ServiceLocator &locator)
{
    // Registered under the interface, which is what the repository below asks for. The lambda
    // keeps a reference to the locator and can run after this function has returned, so the
    // locator must outlive it.
    locator.registerLazySingleton<RentalsRemoteDataSource>(
        [&locator] { return std::make_shared<RentalsRemoteDataSourceImpl>(locator.get<ApiClient>()); });
    locator.registerLazySingleton<RentalsRepository>(
        [&locator] { return std::make_shared<RentalsRepositoryImpl>(locator.get<RentalsRemoteDataSource>()); });
    registerLazySingletonOf<GetRentalsUseCase, RentalsRepository>(locator);
    registerLazySingletonOf<GetRentalDetailUseCase, RentalsRepository>(locator);
    registerLazySingletonOf<RequestRentalUseCase, RentalsRepository>(locator);
    registerLazySingletonOf<GetMyRentalsUseCase, RentalsRepository>(locator);
    registerLazySingletonOf<ToggleRentalStatusUseCase, RentalsRepository>(locator);
    registerLazySingletonOf<CreateOrUpdateRentalUseCase, RentalsRepository>(locator);
    registerLazySingletonOf<ApproveRentalRequestUseCase, RentalsRepository>(locator);
    registerLazySingletonOf<RejectRentalRequestUseCase, RentalsRepository>(locator);
    registerLazySingletonOf<ReturnRentalUseCase, RentalsRepository>(locator);
    // Blocs hold changing state, so a factory keeps one user's state from showing up in the next.
    registerFactoryOf<RentalsListBloc, GetRentalsUseCase>(locator);
    registerFactoryOf<RentalDetailBloc, GetRentalDetailUseCase, RequestRentalUseCase>(locator);
    registerFactoryOf<MyRentalsBloc, GetMyRentalsUseCase, ToggleRentalStatusUseCase, ApproveRentalRequestUseCase,
                      RejectRentalRequestUseCase, ReturnRentalUseCase>(locator);
    registerFactoryOf<RentalFormBloc, CreateOrUpdateRentalUseCase>(locator);
}

} // namespace kiru
