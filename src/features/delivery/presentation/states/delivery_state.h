#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>
#include <variant>

#include "features/delivery/domain/entities/delivery_enquiry_entity.h"

namespace kiru {

// The loading of the list; the actions never change it.
enum class DeliveryStatus { initial, loading, success, failure };

// What a new state changes: fields left out keep their value, except the
// two messages, which a state carries only when it is made with them.
struct DeliveryStateChange {
    std::optional<DeliveryStatus> status{};
    std::optional<bool> submitting{};
    std::optional<QList<DeliveryEnquiryEntity>> myEnquiries{};
    std::optional<QJsonObject> paymentInfo{};
    std::optional<QString> successMessage{};
    std::optional<QString> errorMessage{};
};

struct DeliveryState {
    DeliveryStatus status = DeliveryStatus::initial;
    bool submitting = false; // a new enquiry, a proof or a decline is on its way
    QList<DeliveryEnquiryEntity> myEnquiries;
    std::optional<QJsonObject> paymentInfo; // of the last load that had them
    std::optional<QString> successMessage;
    std::optional<QString> errorMessage;

    DeliveryState copyWith(DeliveryStateChange change) const
    {
        DeliveryState next;
        next.status = change.status.value_or(status);
        next.submitting = change.submitting.value_or(submitting);
        next.myEnquiries = myEnquiries;
        if (change.myEnquiries)
            next.myEnquiries = std::move(*change.myEnquiries);
        next.paymentInfo = paymentInfo;
        if (change.paymentInfo)
            next.paymentInfo = std::move(change.paymentInfo);
        next.successMessage = std::move(change.successMessage);
        next.errorMessage = std::move(change.errorMessage);
        return next;
    }

    bool operator==(const DeliveryState &) const = default;
};

struct FetchMyDeliveryEnquiriesRequested {
    bool operator==(const FetchMyDeliveryEnquiriesRequested &) const = default;
};

struct SubmitDeliveryEnquiryRequested {
    SubmitDeliveryEnquiryParams params;
    bool operator==(const SubmitDeliveryEnquiryRequested &) const = default;
};

struct SubmitDeliveryPaymentProofRequested {
    SubmitDeliveryPaymentProofParams params;
    bool operator==(const SubmitDeliveryPaymentProofRequested &) const = default;
};

struct RejectDeliveryQuoteRequested {
    int enquiryId = 0;
    std::optional<QString> reason;
    bool operator==(const RejectDeliveryQuoteRequested &) const = default;
};

using DeliveryEvent = std::variant<FetchMyDeliveryEnquiriesRequested, SubmitDeliveryEnquiryRequested,
                                   SubmitDeliveryPaymentProofRequested, RejectDeliveryQuoteRequested>;

} // namespace kiru
