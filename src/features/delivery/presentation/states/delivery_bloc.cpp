/*
 * Runs the delivery requests and turns their outcomes into states. Events and direct calls meet in
 * runAction(), which marks the state as submitting, awaits the use case, publishes a success or
 * failure message and, on success, starts a reload through fetch(). States are made with
 * copyWith() from the current one, so a message lasts until the next state replaces it.
 */
#include "features/delivery/presentation/states/delivery_bloc.h"

#include "features/delivery/domain/usecases/get_my_delivery_enquiries_use_case.h"
#include "features/delivery/domain/usecases/reject_delivery_quote_use_case.h"
#include "features/delivery/domain/usecases/submit_delivery_enquiry_use_case.h"
#include "features/delivery/domain/usecases/submit_delivery_payment_proof_use_case.h"

namespace kiru {

DeliveryBloc::DeliveryBloc(std::shared_ptr<SubmitDeliveryEnquiryUseCase> submitEnquiry,
                           std::shared_ptr<GetMyDeliveryEnquiriesUseCase> getEnquiries,
                           std::shared_ptr<SubmitDeliveryPaymentProofUseCase> submitPaymentProof,
                           std::shared_ptr<RejectDeliveryQuoteUseCase> rejectQuote)
    : m_submitEnquiry(std::move(submitEnquiry)), m_getEnquiries(std::move(getEnquiries)),
      m_submitPaymentProof(std::move(submitPaymentProof)), m_rejectQuote(std::move(rejectQuote))
{
}

// Works on a copy, as remove() changes the string in place, and takes out every occurrence:
// "Exception: No connection" becomes "No connection".
QString DeliveryBloc::failureText(const Failure &failure)
{
    return QString(failure.message).remove(QStringLiteral("Exception: "));
}

// The event is this method's own copy, so the handlers take it by reference and move the
// parameters out. The returned tasks are dropped, which does not stop the work: a QCoro task
// starts at once and runs on without being awaited.
void DeliveryBloc::handle(DeliveryEvent event)
{
    std::visit(
        Overloaded{[this](FetchMyDeliveryEnquiriesRequested &) { fetch(); },
                   [this](SubmitDeliveryEnquiryRequested &submit) { submitEnquiry(std::move(submit.params)); },
                   [this](SubmitDeliveryPaymentProofRequested &proof) { submitPaymentProof(std::move(proof.params)); },
                   [this](RejectDeliveryQuoteRequested &reject) {
                       auto useCase = m_rejectQuote;
                       runAction([useCase, id = reject.enquiryId, reason = std::move(reject.reason)]() mutable {
                           return useCase->call(id, std::move(reason));
                       });
                   }},
        event);
}

QCoro::Task<std::optional<QString>> DeliveryBloc::submitEnquiry(SubmitDeliveryEnquiryParams params)
{
    // The lambda holds its own share of the use case and needs no access to the bloc. It moves its
    // parameters out when called, so it is good for one call, which is what runAction() makes.
    auto useCase = m_submitEnquiry;
    return runAction([useCase, params = std::move(params)]() mutable { return useCase->call(std::move(params)); });
}

QCoro::Task<std::optional<QString>> DeliveryBloc::submitPaymentProof(SubmitDeliveryPaymentProofParams params)
{
    auto useCase = m_submitPaymentProof;
    return runAction([useCase, params = std::move(params)]() mutable { return useCase->call(std::move(params)); });
}

QCoro::Task<> DeliveryBloc::fetch(bool inPlace)
{
    // Held until the coroutine ends, because state() and emit() are used again after the wait.
    auto self = keepAlive();
    // After an action the enquiries shown stay until the new ones come: a
    // loading view would take the card acted on away, with the focus.
    if (!(inPlace && state().status == DeliveryStatus::success))
        emit(state().copyWith({.status = DeliveryStatus::loading}));
    const Result<DeliveryEnquiriesResult> result = co_await m_getEnquiries->call();
    if (result.isLeft()) {
        // The list shown before stays.
        emit(state().copyWith({.status = DeliveryStatus::failure, .errorMessage = failureText(result.left())}));
        // The status is now failure, so the next reload shows loading even when it is asked for in
        // place.
        co_return;
    }
    const DeliveryEnquiriesResult &loaded = result.right();
    // A reply without payment details keeps the ones loaded before.
    emit(state().copyWith(
        {.status = DeliveryStatus::success, .myEnquiries = loaded.enquiries, .paymentInfo = loaded.paymentInfo}));
}

// The task completes with nothing on success and with the failure text otherwise, so a caller
// learns the outcome of its own action without watching the shared state. `send` is kept in the
// coroutine's frame, and its captures therefore outlive the wait.
QCoro::Task<std::optional<QString>> DeliveryBloc::runAction(std::function<QCoro::Task<Result<QString>>()> send)
{
    auto self = keepAlive();
    emit(state().copyWith({.submitting = true}));
    const Result<QString> result = co_await send();
    if (result.isLeft()) {
        const QString text = failureText(result.left());
        emit(state().copyWith({.submitting = false, .errorMessage = text}));
        co_return text;
    }
    emit(state().copyWith({.submitting = false, .successMessage = result.right()}));
    // Not awaited: the caller gets its outcome without waiting for the list, and a failed reload
    // cannot turn an accepted action into a failure.
    fetch(true);
    co_return std::nullopt;
}

} // namespace kiru
