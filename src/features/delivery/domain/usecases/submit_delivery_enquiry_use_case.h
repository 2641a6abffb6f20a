/*
 * Passes the request form's parameters on to the repository unchanged and returns its task, so a
 * failure arrives as a Result, not as an exception.
 */
#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/delivery/domain/repositories/delivery_repository.h"

namespace kiru {

// Sends a new delivery enquiry.
class SubmitDeliveryEnquiryUseCase : public UseCase<DeliveryRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QString>> call(SubmitDeliveryEnquiryParams params)
    {
        return m_repository->submitDeliveryEnquiry(std::move(params));
    }
};

} // namespace kiru
