#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/delivery/domain/repositories/delivery_repository.h"

namespace kiru {

// Sends the payment proof of a quoted enquiry for review.
class SubmitDeliveryPaymentProofUseCase : public UseCase<DeliveryRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QString>> call(SubmitDeliveryPaymentProofParams params)
    {
        return m_repository->submitDeliveryPaymentProof(std::move(params));
    }
};

} // namespace kiru
