#pragma once

#include <QJsonObject>

#include "core/utils/key_values.h"
#include "features/delivery/domain/entities/delivery_enquiry_entity.h"

namespace kiru {

// The JSON form of the delivery records. Readers are lenient about numbers
// given as text; a `books` member of the wrong shape throws FormatError.
class DeliveryEnquiryModel {
public:
    static DeliveryEnquiryEntity fromJson(const QJsonObject &json);
    static DeliveryEnquiryBookEntity bookFromJson(const QJsonObject &json);

    // The body of a new enquiry: every key, in the web service's order, an
    // absent optional as JSON null.
    static KeyValues enquiryBody(const SubmitDeliveryEnquiryParams &params);
    // The text fields of a payment proof, in order (the receipt travels as
    // the file part beside them).
    static KeyValues paymentProofFields(const SubmitDeliveryPaymentProofParams &params);
};

} // namespace kiru
