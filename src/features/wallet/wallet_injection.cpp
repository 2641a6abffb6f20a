/*
 * Wires the wallet feature into the service locator as a chain of recipes, from the API client up
 * to the state holders. The data source, repository and use cases are made once, on first request,
 * and shared; the two blocs are made anew for each request.
 */
#include "features/wallet/wallet_injection.h"

#include "core/di/registration.h"
#include "core/network/api_client.h"
#include "features/wallet/data/datasources/wallet_remote_data_source.h"
#include "features/wallet/data/repositories/wallet_repository_impl.h"
#include "features/wallet/domain/usecases/get_wallet_payment_info_use_case.h"
#include "features/wallet/domain/usecases/submit_wallet_deposit_use_case.h"
#include "features/wallet/presentation/states/wallet_bloc.h"
#include "features/wallet/presentation/states/wallet_deposit_bloc.h"

namespace kiru {

void registerWalletDependencies(ServiceLocator &locator)
{
    registerLazySingletonOf<WalletRemoteDataSource, ApiClient>(locator);
    // Written out because callers ask for the interface while the object made is
    // WalletRepositoryImpl. The lambda keeps a reference to the locator, which must outlive it.
    locator.registerLazySingleton<WalletRepository>(
        [&locator] { return std::make_shared<WalletRepositoryImpl>(locator.get<WalletRemoteDataSource>()); });
    registerLazySingletonOf<GetWalletPaymentInfoUseCase, WalletRepository>(locator);
    registerLazySingletonOf<SubmitWalletDepositUseCase, WalletRepository>(locator);
    registerFactoryOf<WalletBloc, WalletRepository>(locator);
    registerFactoryOf<WalletDepositBloc, GetWalletPaymentInfoUseCase, SubmitWalletDepositUseCase>(locator);
}

} // namespace kiru
