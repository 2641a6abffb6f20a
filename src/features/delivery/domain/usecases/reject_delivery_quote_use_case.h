#pragma once

#include <optional>
#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/delivery/domain/repositories/delivery_repository.h"

namespace kiru {

// Declines the quote of an enquiry, with the user's reason when given.
class RejectDeliveryQuoteUseCase : public UseCase<DeliveryRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QString>> call(int enquiryId, std::optional<QString> reason)
    {
        return m_repository->rejectDeliveryQuote(enquiryId, std::move(reason));
    }
};

} // namespace kiru
