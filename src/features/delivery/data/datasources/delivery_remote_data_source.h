#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "features/delivery/domain/entities/delivery_enquiry_entity.h"

namespace kiru {

class ApiClient;

// The delivery endpoint. Every operation returns its value or throws:
// AppException with the reply's `error` (the actions also read `message`)
// or the operation's own text, RequestError from the client, FormatError
// for a list of the wrong shape.
class DeliveryRemoteDataSource {
public:
    explicit DeliveryRemoteDataSource(std::shared_ptr<ApiClient> client);

    QCoro::Task<DeliveryEnquiriesResult> getMyEnquiries();
    // Each action returns the web service's confirmation text.
    QCoro::Task<QString> submitEnquiry(SubmitDeliveryEnquiryParams params);
    QCoro::Task<QString> submitPaymentProof(SubmitDeliveryPaymentProofParams params);
    // Sends the reason only when there is one.
    QCoro::Task<QString> rejectQuote(int enquiryId, std::optional<QString> reason);

private:
    std::shared_ptr<ApiClient> m_client;
};

} // namespace kiru
