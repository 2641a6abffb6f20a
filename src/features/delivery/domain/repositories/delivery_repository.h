#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/network/failure.h"
#include "features/delivery/domain/entities/delivery_enquiry_entity.h"

namespace kiru {

// The delivery enquiries as the state holder sees them: every operation
// gives a Failure or its value, and never throws. The actions give the web
// service's confirmation text.
class DeliveryRepository {
public:
    virtual ~DeliveryRepository() = default;

    virtual QCoro::Task<Result<DeliveryEnquiriesResult>> getMyDeliveryEnquiries() = 0;
    virtual QCoro::Task<Result<QString>> submitDeliveryEnquiry(SubmitDeliveryEnquiryParams params) = 0;
    virtual QCoro::Task<Result<QString>> submitDeliveryPaymentProof(SubmitDeliveryPaymentProofParams params) = 0;
    virtual QCoro::Task<Result<QString>> rejectDeliveryQuote(int enquiryId, std::optional<QString> reason) = 0;
};

} // namespace kiru
