/*
 * Tells the service locator how to build the presale feature, layer by layer: the data source on
 * the API client, the repository on the data source, the use cases on the repository, and the
 * blocs on the use cases. The two interfaces are bound to their implementations here, so the
 * layers above name only the interfaces. ApiClient and WalletRepository are used but not
 * registered here, so they must be in the locator by the time something that needs them is built.
 */
#include "features/presales/presales_injection.h"

#include "core/di/registration.h"
#include "core/network/api_client.h"
#include "features/presales/data/datasources/presale_remote_data_source.h"
#include "features/presales/data/repositories/presale_repository_impl.h"
#include "features/presales/domain/usecases/presale_use_cases.h"
#include "features/presales/presentation/states/presale_create_bloc.h"
#include "features/presales/presentation/states/presale_detail_bloc.h"
#include "features/presales/presentation/states/presale_manage_bloc.h"
#include "features/presales/presentation/states/presale_pay_bloc.h"
#include "features/presales/presentation/states/presale_refund_bloc.h"
#include "features/presales/presentation/states/presale_terms_bloc.h"
#include "features/wallet/domain/repositories/wallet_repository.h"

namespace kiru {

void registerPresalesDependencies(ServiceLocator &locator)
{
    // The lambda holds the locator by reference and asks for ApiClient when it runs, not at
    // registration. The locator must therefore outlive the registration and stay at the same
    // address.
    locator.registerLazySingleton<PresaleRemoteDataSource>(
        [&locator] { return std::make_shared<PresaleRemoteDataSourceImpl>(locator.get<ApiClient>()); });
    // Registered under the interface type, the one the use cases below ask for; under
    // PresaleRepositoryImpl they would not find it.
    locator.registerLazySingleton<PresaleRepository>(
        [&locator] { return std::make_shared<PresaleRepositoryImpl>(locator.get<PresaleRemoteDataSource>()); });
    // The use cases add no state of their own, so one shared instance of each will do. The first
    // type is what is registered, the second what it is built from.
    registerLazySingletonOf<GetPresalesUseCase, PresaleRepository>(locator);
    registerLazySingletonOf<GetPresaleDetailUseCase, PresaleRepository>(locator);
    registerLazySingletonOf<GetMyPresaleOrdersUseCase, PresaleRepository>(locator);
    registerLazySingletonOf<GetMyPresalesUseCase, PresaleRepository>(locator);
    registerLazySingletonOf<GetPresaleOrdersForAuthorUseCase, PresaleRepository>(locator);
    registerLazySingletonOf<GetAuthorStatusUseCase, PresaleRepository>(locator);
    registerLazySingletonOf<GetTermsStatusUseCase, PresaleRepository>(locator);
    registerLazySingletonOf<AcceptTermsUseCase, PresaleRepository>(locator);
    registerLazySingletonOf<CreatePresaleUseCase, PresaleRepository>(locator);
    registerLazySingletonOf<SubmitApprovalUseCase, PresaleRepository>(locator);
    registerLazySingletonOf<MarkPublicationStartedUseCase, PresaleRepository>(locator);
    registerLazySingletonOf<RequestAdvancePaymentUseCase, PresaleRepository>(locator);
    registerLazySingletonOf<RequestFullPaymentUseCase, PresaleRepository>(locator);
    registerLazySingletonOf<PlaceOrderUseCase, PresaleRepository>(locator);
    registerLazySingletonOf<ProcessPresalePaymentUseCase, PresaleRepository>(locator);
    registerLazySingletonOf<RequestPresaleRefundUseCase, PresaleRepository>(locator);
    // The blocs are registered as factories, unlike the use cases. The types after the first are
    // the dependencies to fetch from the locator, so a change to a bloc's constructor has to be
    // matched here.
    registerFactoryOf<PresaleTermsBloc, GetTermsStatusUseCase, AcceptTermsUseCase>(locator);
    registerFactoryOf<PresaleDetailBloc, GetPresaleDetailUseCase, GetTermsStatusUseCase, PlaceOrderUseCase>(locator);
    // The only bloc here that also takes another feature's repository, the wallet's, next to the
    // presale payment.
    registerFactoryOf<PresalePayBloc, WalletRepository, ProcessPresalePaymentUseCase>(locator);
    registerFactoryOf<PresaleRefundBloc, RequestPresaleRefundUseCase>(locator);
    // Holds the terms use cases besides the author check, so the create flow can read and accept
    // terms without PresaleTermsBloc.
    registerFactoryOf<PresaleCreateBloc, GetAuthorStatusUseCase, GetTermsStatusUseCase, AcceptTermsUseCase,
                      CreatePresaleUseCase>(locator);
    registerFactoryOf<PresaleManageBloc, GetPresaleDetailUseCase, GetPresaleOrdersForAuthorUseCase,
                      SubmitApprovalUseCase, MarkPublicationStartedUseCase, RequestAdvancePaymentUseCase,
                      RequestFullPaymentUseCase>(locator);
}

} // namespace kiru
