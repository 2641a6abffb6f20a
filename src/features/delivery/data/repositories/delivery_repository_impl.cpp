/*
 * Forwards each repository call to the data source and passes the resulting task through resultOf,
 * the one place where the source's exceptions turn into the Failure the interface promises. A new
 * operation must take the same route.
 */
#include "features/delivery/data/repositories/delivery_repository_impl.h"

#include "core/network/result_of.h"
#include "features/delivery/data/datasources/delivery_remote_data_source.h"

namespace kiru {

DeliveryRepositoryImpl::DeliveryRepositoryImpl(std::shared_ptr<DeliveryRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

QCoro::Task<Result<DeliveryEnquiriesResult>> DeliveryRepositoryImpl::getMyDeliveryEnquiries()
{
    return resultOf(m_remote->getMyEnquiries());
}

QCoro::Task<Result<QString>> DeliveryRepositoryImpl::submitDeliveryEnquiry(SubmitDeliveryEnquiryParams params)
{
    // Moved into the source's own by-value parameter, since this function returns before the task
    // has finished.
    return resultOf(m_remote->submitEnquiry(std::move(params)));
}

QCoro::Task<Result<QString>> DeliveryRepositoryImpl::submitDeliveryPaymentProof(SubmitDeliveryPaymentProofParams params)
{
    return resultOf(m_remote->submitPaymentProof(std::move(params)));
}

QCoro::Task<Result<QString>> DeliveryRepositoryImpl::rejectDeliveryQuote(int enquiryId, std::optional<QString> reason)
{
    return resultOf(m_remote->rejectQuote(enquiryId, std::move(reason)));
}

} // namespace kiru
