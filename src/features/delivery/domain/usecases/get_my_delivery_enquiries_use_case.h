#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/delivery/domain/repositories/delivery_repository.h"

namespace kiru {

// The signed-in user's enquiries with the platform's payment details.
class GetMyDeliveryEnquiriesUseCase : public UseCase<DeliveryRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<DeliveryEnquiriesResult>> call() { return m_repository->getMyDeliveryEnquiries(); }
};

} // namespace kiru
