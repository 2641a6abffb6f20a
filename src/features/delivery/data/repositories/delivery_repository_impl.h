/*
 * Declares the repository that stands between the use cases and the remote data source, sharing
 * ownership of that source and adding no state of its own.
 */
#pragma once

#include <memory>

#include "features/delivery/domain/repositories/delivery_repository.h"

namespace kiru {

// A declaration is enough for the shared_ptr member; the .cpp includes the full type.
class DeliveryRemoteDataSource;

class DeliveryRepositoryImpl : public DeliveryRepository {
public:
    explicit DeliveryRepositoryImpl(std::shared_ptr<DeliveryRemoteDataSource> remote);

    QCoro::Task<Result<DeliveryEnquiriesResult>> getMyDeliveryEnquiries() override;
    QCoro::Task<Result<QString>> submitDeliveryEnquiry(SubmitDeliveryEnquiryParams params) override;
    QCoro::Task<Result<QString>> submitDeliveryPaymentProof(SubmitDeliveryPaymentProofParams params) override;
    QCoro::Task<Result<QString>> rejectDeliveryQuote(int enquiryId, std::optional<QString> reason) override;

private:
    std::shared_ptr<DeliveryRemoteDataSource> m_remote;
};

} // namespace kiru
