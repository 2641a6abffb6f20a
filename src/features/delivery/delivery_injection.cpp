/*
 * Wires the delivery feature into the service locator as a chain: the data source is built on the
 * ApiClient, the repository on the data source, the use cases on the repository and the bloc on
 * the four use cases. Everything is a shared singleton except the bloc, which comes from a
 * factory.
 */
#include "features/delivery/delivery_injection.h"

#include "core/di/registration.h"
#include "core/network/api_client.h"
#include "features/delivery/data/datasources/delivery_remote_data_source.h"
#include "features/delivery/data/repositories/delivery_repository_impl.h"
#include "features/delivery/domain/usecases/get_my_delivery_enquiries_use_case.h"
#include "features/delivery/domain/usecases/reject_delivery_quote_use_case.h"
#include "features/delivery/domain/usecases/submit_delivery_enquiry_use_case.h"
#include "features/delivery/domain/usecases/submit_delivery_payment_proof_use_case.h"
#include "features/delivery/presentation/states/delivery_bloc.h"

namespace kiru {

void registerDeliveryDependencies(ServiceLocator &locator)
{
    registerLazySingletonOf<DeliveryRemoteDataSource, ApiClient>(locator);
    // Registered under the interface, which is the type the use cases ask for. The lambda keeps a
    // reference to the locator and runs later, so the locator must outlive this registration.
    locator.registerLazySingleton<DeliveryRepository>(
        [&locator] { return std::make_shared<DeliveryRepositoryImpl>(locator.get<DeliveryRemoteDataSource>()); });
    registerLazySingletonOf<SubmitDeliveryEnquiryUseCase, DeliveryRepository>(locator);
    registerLazySingletonOf<GetMyDeliveryEnquiriesUseCase, DeliveryRepository>(locator);
    registerLazySingletonOf<SubmitDeliveryPaymentProofUseCase, DeliveryRepository>(locator);
    registerLazySingletonOf<RejectDeliveryQuoteUseCase, DeliveryRepository>(locator);
    registerFactoryOf<DeliveryBloc, SubmitDeliveryEnquiryUseCase, GetMyDeliveryEnquiriesUseCase,
                      SubmitDeliveryPaymentProofUseCase, RejectDeliveryQuoteUseCase>(locator);
}

} // namespace kiru
