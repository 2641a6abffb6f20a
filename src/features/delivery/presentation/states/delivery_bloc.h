#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/network/failure.h"
#include "core/state/state_holder.h"
#include "features/delivery/presentation/states/delivery_state.h"

namespace kiru {

class GetMyDeliveryEnquiriesUseCase;
class RejectDeliveryQuoteUseCase;
class SubmitDeliveryEnquiryUseCase;
class SubmitDeliveryPaymentProofUseCase;

// The delivery page's one state holder, shared with the request form and
// the payment page above it. Events run side by side; every successful
// action shows its message once and reloads the list.
class DeliveryBloc : public Bloc<DeliveryEvent, DeliveryState> {
public:
    DeliveryBloc(std::shared_ptr<SubmitDeliveryEnquiryUseCase> submitEnquiry,
                 std::shared_ptr<GetMyDeliveryEnquiriesUseCase> getEnquiries,
                 std::shared_ptr<SubmitDeliveryPaymentProofUseCase> submitPaymentProof,
                 std::shared_ptr<RejectDeliveryQuoteUseCase> rejectQuote);

    // Sends a new enquiry as SubmitDeliveryEnquiryRequested does, and
    // completes with the outcome of this enquiry alone (nothing when it was
    // accepted, else the failure text), so the request form closes on its
    // own success and not on that of another action.
    QCoro::Task<std::optional<QString>> submitEnquiry(SubmitDeliveryEnquiryParams params);
    // Sends a payment proof as SubmitDeliveryPaymentProofRequested does, and
    // completes with the outcome of this proof alone: nothing when it was
    // accepted, else the failure text. The payment form waits on this, so
    // no other action or reload can end its wait.
    QCoro::Task<std::optional<QString>> submitPaymentProof(SubmitDeliveryPaymentProofParams params);

    // What the user reads of a failure: its text without any "Exception: ".
    static QString failureText(const Failure &failure);

protected:
    void handle(DeliveryEvent event) override;

private:
    // `inPlace`: read after an action, with the enquiries kept on show.
    QCoro::Task<> fetch(bool inPlace = false);
    QCoro::Task<std::optional<QString>> runAction(std::function<QCoro::Task<Result<QString>>()> send);

    std::shared_ptr<SubmitDeliveryEnquiryUseCase> m_submitEnquiry;
    std::shared_ptr<GetMyDeliveryEnquiriesUseCase> m_getEnquiries;
    std::shared_ptr<SubmitDeliveryPaymentProofUseCase> m_submitPaymentProof;
    std::shared_ptr<RejectDeliveryQuoteUseCase> m_rejectQuote;
};

} // namespace kiru
