/*
 * Wires the delivery data layer onto a fake web service, so that tests can drive a DeliveryBloc by
 * choosing HTTP answers. The constructor builds a chain: the service URL and the secure store feed
 * the API client, which feeds the data source and then the repository. Each call to bloc() makes
 * new use cases over that one repository, so blocs from the same backend share its service and
 * store.
 */
#pragma once

#include <memory>

#include "core/network/api_client.h"
#include "features/delivery/data/datasources/delivery_remote_data_source.h"
#include "features/delivery/data/repositories/delivery_repository_impl.h"
#include "features/delivery/domain/usecases/get_my_delivery_enquiries_use_case.h"
#include "features/delivery/domain/usecases/reject_delivery_quote_use_case.h"
#include "features/delivery/domain/usecases/submit_delivery_enquiry_use_case.h"
#include "features/delivery/domain/usecases/submit_delivery_payment_proof_use_case.h"
#include "features/delivery/presentation/states/delivery_bloc.h"
#include "support/fake_web_service.h"
#include "support/in_memory_secure_store.h"

namespace kiru::test {

inline const QString kDeliveryApi = QStringLiteral("/api/delivery-enquiry.php");

// The delivery data layer and a state holder over it, on a fake web service.
struct DeliveryBackend {
    DeliveryBackend()
        : store(std::make_shared<InMemorySecureStore>()), api(std::make_shared<ApiClient>(service.url(), store)),
          source(std::make_shared<DeliveryRemoteDataSource>(api)),
          repository(std::make_shared<DeliveryRepositoryImpl>(source))
    {
    }

    std::shared_ptr<DeliveryBloc> bloc() const
    {
        return std::make_shared<DeliveryBloc>(std::make_shared<SubmitDeliveryEnquiryUseCase>(repository),
                                              std::make_shared<GetMyDeliveryEnquiriesUseCase>(repository),
                                              std::make_shared<SubmitDeliveryPaymentProofUseCase>(repository),
                                              std::make_shared<RejectDeliveryQuoteUseCase>(repository));
    }

    // Keep these members in this order: they are initialised as declared, and the constructor
    // calls service.url() while building api. store and source likewise precede what is built from
    // them.
    FakeWebService service;
    std::shared_ptr<InMemorySecureStore> store;
    std::shared_ptr<ApiClient> api;
    std::shared_ptr<DeliveryRemoteDataSource> source;
    std::shared_ptr<DeliveryRepositoryImpl> repository;
};

} // namespace kiru::test
